#pragma once

#include "platform/foundation/Archivable.h"
#include "platform/foundation/CrossThreadValue.h"
#include "show/QTXOstrellaCueStackItem.h"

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
    std::shared_ptr<StackItemList> cues() const { return cues_.get(); }
    void setCues(std::shared_ptr<StackItemList> cues);
    std::optional<QString> name() const { return name_; }
    void setName(std::optional<QString> name) { name_ = std::move(name); }
    // Kept but not archived.
    int continueMethod() const { return continueMethod_; }
    void setContinueMethod(int method) { continueMethod_ = method; }
    int selectedCueIndex() const { return selectedCueIndex_; }
    void setSelectedCueIndex(int index) { selectedCueIndex_ = index; }

    // A new stack sharing this one's item list.
    std::shared_ptr<QTXOstrellaCueStack> copy() const;

    QString archiveClassName() const override;
    void encodeWithCoder(KeyedArchiver& archiver) const override;
    static std::shared_ptr<QTXOstrellaCueStack> decode(KeyedUnarchiver& unarchiver);

private:
    CrossThreadValue<std::shared_ptr<StackItemList>> cues_;
    std::optional<QString> name_;
    int continueMethod_ = 0;
    int selectedCueIndex_ = 0;
};

using StackList = std::vector<std::shared_ptr<QTXOstrellaCueStack>>;
