/*
 * Gives the archive tests an object whose written keys are free and whose read keys are fixed. A
 * test fills entries and children, encoding writes them out, and decode looks for its own list of
 * keys and puts each result into the field of that name. The two sides share only the key names,
 * so a test must use keys that decode knows to see its values again.
 */
#pragma once

#include "platform/foundation/Archivable.h"
#include "platform/foundation/ArchiveValue.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

#include <map>
#include <memory>
#include <optional>

// An archivable object for the archive tests: it writes whatever entries it is given and
// reads them back through the typed decoders.
class TestNode : public Archivable {
public:
    static constexpr char kArchiveClassName[] = "TestNode";

    // Written in key order, as the map iterates. decode leaves it empty, so a decoded node encoded
    // again writes nothing but its children.
    std::map<QString, ArchiveValue> entries;
    std::shared_ptr<std::vector<std::shared_ptr<TestNode>>> children;

    std::optional<QString> title;
    std::optional<int> count;
    std::optional<float> ratio;
    bool flag = false;
    std::shared_ptr<TestNode> child;
    std::shared_ptr<TestNode> again;
    ArchiveValue items;
    std::optional<Color> tint;
    std::optional<ArchiveDate> when;
    ArchiveValue map;
    QByteArray blob;

    QString archiveClassName() const override { return QString::fromLatin1(kArchiveClassName); }

    void encodeWithCoder(KeyedArchiver& archiver) const override
    {
        for (const auto& [key, value] : entries)
            archiver.encodeObject(value, key);
        // A null pointer writes no key at all, whereas an empty list is still handed to the
        // archiver.
        if (children)
            archiver.encodeObjectList(children, u"children");
    }

    static std::shared_ptr<TestNode> decode(KeyedUnarchiver& unarchiver)
    {
        auto node = std::make_shared<TestNode>();
        node->title = unarchiver.decodeString(u"title");
        node->count = unarchiver.decodeIntNumber(u"count");
        node->ratio = unarchiver.decodeFloatNumber(u"ratio");
        node->flag = unarchiver.decodeBool(u"flag");
        node->child = unarchiver.decodeObjectOfClass<TestNode>(u"child");
        node->again = unarchiver.decodeObjectOfClass<TestNode>(u"again");
        node->items = unarchiver.decodeValue(u"items");
        node->tint = unarchiver.decodeColor(u"tint");
        node->when = unarchiver.decodeDate(u"when");
        node->map = unarchiver.decodeValue(u"map");
        node->blob = unarchiver.decodeBytes(u"blob");
        node->children = unarchiver.decodeObjectList<TestNode>(u"children");
        return node;
    }

    static ArchiveClassRegistry classes() { return {ArchiveClassRegistry::entry<TestNode>()}; }
};

// The same node, of a class whose objects are only ever copied: equal records may share one.
class TestValue : public TestNode {
public:
    static constexpr char kArchiveClassName[] = "TestValue";
    static constexpr bool kDecodedByValue = true;

    // Needed although the constant is redeclared: the base's method names TestNode's constant, and
    // static members are not virtual.
    QString archiveClassName() const override { return QString::fromLatin1(kArchiveClassName); }

    static std::shared_ptr<TestValue> decode(KeyedUnarchiver& unarchiver)
    {
        auto value = std::make_shared<TestValue>();
        // Copies only the TestNode part, so the object stays a TestValue and still answers with
        // its own class name.
        static_cast<TestNode&>(*value) = *TestNode::decode(unarchiver);
        return value;
    }
};
