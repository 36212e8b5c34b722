#pragma once

#include "show/AtomicField.h"
#include "show/QTXOstrellaCueStackItem.h"
#include "platform/foundation/Archivable.h"

#include <QString>

#include <memory>
#include <optional>

class KeyedUnarchiver;

// A named playlist of stack items in playing order.
class QTXOstrellaCueStack : public Archivable {
public:
    static constexpr char kArchiveClassName[] = "QTXOstrellaCueStack";

    // A new empty item list and the name "Stack".
    QTXOstrellaCueStack();

    // Never null: an archive without an item list gives an empty one.
    std::shared_ptr<StackItemList> cues() const { return m_cues.get(); }
    void setCues(std::shared_ptr<StackItemList> cues);
    std::optional<QString> name() const { return m_name; }
    void setName(std::optional<QString> name) { m_name = std::move(name); }
    // Kept but not archived.
    int continueMethod() const { return m_continueMethod; }
    void setContinueMethod(int method) { m_continueMethod = method; }
    int selectedCueIndex() const { return m_selectedCueIndex; }
    void setSelectedCueIndex(int index) { m_selectedCueIndex = index; }

    // A new stack sharing this one's item list.
    std::shared_ptr<QTXOstrellaCueStack> copy() const;

    QString archiveClassName() const override;
    void encodeWithCoder(KeyedArchiver& archiver) const override;
    static std::shared_ptr<QTXOstrellaCueStack> decode(KeyedUnarchiver& unarchiver);

private:
    AtomicField<std::shared_ptr<StackItemList>> m_cues;
    std::optional<QString> m_name;
    int m_continueMethod = 0;
    int m_selectedCueIndex = 0;
};

using StackList = std::vector<std::shared_ptr<QTXOstrellaCueStack>>;
