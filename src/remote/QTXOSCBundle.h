#pragma once

#include "remote/QTXOSCMessage.h"

#include <QByteArrayView>
#include <QString>

#include <memory>
#include <vector>

// The messages of one received OSC 1.0 bundle, in datagram order. The time tag is not read:
// every element is handed on at once, and every element is taken as a message.
class QTXOSCBundle : public Archivable {
public:
    static constexpr char kArchiveClassName[] = "QTXOSCBundle";

    QTXOSCBundle() = default;

    // Nullptr when an element is cut short or is no well-formed message; error says why.
    static std::shared_ptr<QTXOSCBundle> bundleParsedFrom(QByteArrayView data, QString* error = nullptr);
    // On failure the bundle is left as it was and false is returned.
    bool parseFrom(QByteArrayView data, QString* error = nullptr);

    int numberOfBundles() const { return int(bundles_.size()); }
    const std::vector<std::shared_ptr<const QTXOSCMessage>>& bundles() const { return bundles_; }
    // Nullptr when there is no such element.
    std::shared_ptr<const QTXOSCMessage> bundleAtIndex(int index) const;

    QString archiveClassName() const override { return QString::fromLatin1(kArchiveClassName); }
    void encodeWithCoder(KeyedArchiver& archiver) const override;
    static std::shared_ptr<QTXOSCBundle> decode(KeyedUnarchiver& unarchiver);

private:
    std::vector<std::shared_ptr<const QTXOSCMessage>> bundles_;
};
