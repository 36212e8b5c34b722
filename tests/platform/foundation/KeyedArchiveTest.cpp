/*
 * Checks the keyed archive in both directions: values and TestNode graphs are written by
 * KeyedArchiver and read back by KeyedUnarchiver, and Python reads or writes the same format as an
 * independent witness. Damaged input is made in three ways: by changing raw bytes, by editing the
 * object table of a good archive, and by building small binary property lists by hand. The reader
 * is expected to lose just the damaged value where the rest can be read, to name the loss in a
 * list of omissions, and to give nothing when the archive as a whole is unreadable.
 */
#include "ArchiveEditing.h"
#include "TestNode.h"
#include "platform/foundation/ArchivePropertyListReader.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace {

using Kind = ArchiveValue::Kind;

// Goes through the encoded bytes in memory, with the classes TestNode registers as the ones that
// may be created.
ArchiveValue roundTrip(const ArchiveValue& value)
{
    return KeyedUnarchiver::unarchiveValue(KeyedArchiver::archivedData(value), TestNode::classes());
}

// Equality through containers, which compare by identity otherwise.
bool sameContent(const ArchiveValue& a, const ArchiveValue& b)
{
    // Kinds are compared first, so a number that returns with the same value but as another kind
    // counts as a difference.
    if (a.kind() != b.kind())
        return false;
    if (a.kind() == Kind::Array) {
        // The sizes must be compared before std::equal, which takes no end for the second range
        // and would run past a shorter one.
        const auto &x = *a.array(), &y = *b.array();
        return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), sameContent);
    }
    if (a.kind() == Kind::Dictionary) {
        const auto &x = *a.dictionary(), &y = *b.dictionary();
        // Entries are compared pairwise in iteration order, keys included, and their values
        // recursively.
        return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), [](const auto& p, const auto& q) {
            return p.first == q.first && sameContent(p.second, q.second);
        });
    }
    return a == b;
}

// Entries are what the node is written with, under free keys and with values of any kind. The
// tests look at the typed fields of the decoded copy, which is why they can write a field with the
// wrong type here.
std::shared_ptr<TestNode> node(std::map<QString, ArchiveValue> entries)
{
    auto result = std::make_shared<TestNode>();
    result->entries = std::move(entries);
    return result;
}

// Runs python3 with input on its standard input and returns what it prints. A timeout or a nonzero
// exit is recorded as a test failure but does not stop the caller, which then goes on with
// whatever output there was.
QByteArray runPython(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess python;
    python.start(QStringLiteral("python3"), arguments);
    python.write(input);
    // The scripts here read their input to its end, so without closing the channel they would wait
    // for more.
    python.closeWriteChannel();
    EXPECT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return python.readAllStandardOutput();
}

// A binary property list from encoded objects (one-byte offsets are not enough, so four).
QByteArray binaryPlist(const std::vector<QByteArray>& objects, uint64_t topObject = 0, uint8_t refSize = 4)
{
    // Lays out the header, the objects, the table of their offsets and a 32-byte trailer. For a
    // single arrayOf({0}) the object takes 5 bytes at offset 8, so the table starts at 13, holds
    // one 4-byte offset, and the whole list is 13 + 4 + 32 = 49 bytes. Nothing is validated, so
    // lists with bad references can be built; refSize has to match the width of the references
    // inside the objects.
    QByteArray bytes("bplist00");
    std::vector<uint32_t> offsets;
    for (const QByteArray& object : objects) {
        offsets.push_back(uint32_t(bytes.size()));
        bytes += object;
    }
    const uint64_t table = uint64_t(bytes.size());
    // Appends the highest byte first: 13 at width 8 becomes seven zero bytes and 0x0D.
    auto bigEndian = [&bytes](uint64_t value, int width) {
        for (int i = width - 1; i >= 0; --i)
            bytes += char((value >> (8 * i)) & 0xFF);
    };
    for (uint32_t offset : offsets)
        bigEndian(offset, 4);
    // The trailer starts here: six unused bytes, the widths of an offset and of a reference, then
    // the object count, the top object and the table's position.
    bytes += QByteArray(6, '\0');
    bytes += char(4);
    bytes += char(refSize);
    bigEndian(objects.size(), 8);
    bigEndian(topObject, 8);
    bigEndian(table, 8);
    return bytes;
}

// The low half of the marker byte holds the count, so this works for at most 14 references; 15
// would mean that a longer count follows. arrayOf({1, 2}) gives A2 00 00 00 01 00 00 00 02, with
// references as wide as binaryPlist's default refSize.
QByteArray arrayOf(std::vector<uint32_t> refs)
{
    QByteArray object(1, char(0xA0 | refs.size()));
    for (uint32_t ref : refs)
        for (int i = 3; i >= 0; --i)
            object += char((ref >> (8 * i)) & 0xFF);
    return object;
}

} // namespace

TEST(KeyedArchive, ValuesRoundTripWithTheirKinds)
{
    // The length is passed because the data starts with a zero byte, at which a plain C string
    // would end.
    const QByteArray bytes("\x00\x01\xFF", 3);
    // Picked for the edges: both ends of the 64-bit range, fractions that binary floating point
    // cannot hold exactly, empty strings and arrays, and the text "$null", which is also what the
    // archive stores as its placeholder for null and must still come back as a string.
    const std::vector<ArchiveValue> values = {
        ArchiveValue::fromBool(true),
        ArchiveValue::fromBool(false),
        ArchiveValue::fromInteger(0),
        ArchiveValue::fromInteger(-1),
        ArchiveValue::fromInteger(std::numeric_limits<int64_t>::max()),
        ArchiveValue::fromInteger(std::numeric_limits<int64_t>::min()),
        ArchiveValue::fromFloat(0.1f),
        ArchiveValue::fromFloat(-3.5e-20f),
        ArchiveValue::fromDouble(0.1),
        ArchiveValue::fromString(QStringLiteral("Gr\u00fc\u00dfe \u2713")),
        ArchiveValue::fromString(QString()),
        ArchiveValue::fromString(QStringLiteral("$null")),
        ArchiveValue::fromData(bytes),
        ArchiveValue::fromDate({-1234.75}),
        ArchiveValue::fromColor({1.0f, 0.5f, 0.0f, 1.0f}),
        ArchiveValue::fromColor({0.1f, 0.2f, 0.3f, 0.4f}),
        ArchiveValue::fromArray({ArchiveValue::fromInteger(1), ArchiveValue::fromString(QStringLiteral("a"))}),
        ArchiveValue::fromArray(ArchiveValue::Array()),
        ArchiveValue::fromDictionary({{QStringLiteral("x"), ArchiveValue::fromFloat(2.5f)},
            {QStringLiteral("y"), ArchiveValue::fromArray({ArchiveValue::fromBool(true)})}}),
    };
    for (const ArchiveValue& value : values) {
        const ArchiveValue back = roundTrip(value);
        EXPECT_TRUE(sameContent(value, back)) << int(value.kind()) << " came back as " << int(back.kind());
    }
    EXPECT_TRUE(roundTrip(ArchiveValue()).isNull());
}

// Sharing is checked by comparing pointers after reading: both fields must lead to one object,
// both owners to one list, and both list elements to one member. Equal copies would not pass.
TEST(KeyedArchive, ObjectsKeepTheirFieldsAndIdentity)
{
    auto shared = node({{QStringLiteral("title"), ArchiveValue::fromString(QStringLiteral("shared"))}});
    auto root = node({
        {QStringLiteral("child"), ArchiveValue::fromObject(shared)},
        {QStringLiteral("again"), ArchiveValue::fromObject(shared)},
        {QStringLiteral("count"), ArchiveValue::fromInteger(-12)},
        {QStringLiteral("ratio"), ArchiveValue::fromFloat(0.3f)},
        {QStringLiteral("flag"), ArchiveValue::fromBool(true)},
    });
    auto member = node({});
    root->children = std::make_shared<std::vector<std::shared_ptr<TestNode>>>(
        std::vector<std::shared_ptr<TestNode>>{member, member});
    shared->children = root->children; // the same list reached from two objects

    const QByteArray data = KeyedArchiver::archivedData(root);
    const auto back = KeyedUnarchiver::unarchiveObject<TestNode>(data, TestNode::classes());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->count, -12);
    EXPECT_EQ(back->ratio, 0.3f);
    EXPECT_TRUE(back->flag);
    ASSERT_TRUE(back->child);
    EXPECT_EQ(back->child, back->again);
    EXPECT_EQ(back->child->title, QStringLiteral("shared"));
    ASSERT_TRUE(back->children);
    EXPECT_EQ(back->children, back->child->children);
    ASSERT_EQ(back->children->size(), 2u);
    EXPECT_EQ(back->children->at(0), back->children->at(1));

    // Stored once: one record per object and per list in the object table.
    const auto archive = ArchivePropertyListReader::read(data);
    // Counts over the object table. Only shared has a title, since root and member were given
    // none, and the one list is reached from two owners, so each count has to be 1; a second
    // record would mean that something was written twice.
    int titled = 0, lists = 0;
    for (const auto& entry : archive->value(QStringLiteral("$objects"))->arrayValue()) {
        titled += entry->value(QStringLiteral("title")) ? 1 : 0;
        lists += entry->value(QStringLiteral("NS.objects")) ? 1 : 0;
    }
    EXPECT_EQ(titled, 1);
    EXPECT_EQ(lists, 1);
}

// The node is its own child. Writing ends because the second encounter becomes a reference to the
// record already made. On reading, that reference leads back to an object still being read, so it
// is left out: the title survives and child stays null.
TEST(KeyedArchive, CyclesAreWrittenOnceAndRefusedOnReading)
{
    auto loop = node({{QStringLiteral("title"), ArchiveValue::fromString(QStringLiteral("loop"))}});
    loop->entries[QStringLiteral("child")] = ArchiveValue::fromObject(loop);
    const auto back
        = KeyedUnarchiver::unarchiveObject<TestNode>(KeyedArchiver::archivedData(loop), TestNode::classes());
    loop->entries.clear(); // break the cycle so the test does not leak
    ASSERT_TRUE(back);
    EXPECT_EQ(back->title, QStringLiteral("loop"));
    EXPECT_FALSE(back->child);
}

// A date read from a file may lie past any clock: it reads as the farthest date (or none),
// never through an undefined cast.
TEST(KeyedArchive, DatesBeyondTheClocksRangeReadAsFarAsItGoes)
{
    // 1e19 lies just past the largest signed 64-bit integer, about 9.22e18, so it fails to fit
    // even as whole seconds.
    for (const double seconds : {1e300, -1e300, 1e19, std::numeric_limits<double>::infinity()}) {
        const QDateTime date = ArchiveDate{seconds}.toDateTime();
        EXPECT_TRUE(!date.isValid() || std::abs(date.date().year()) > 1'000'000) << seconds;
    }
    // Dates count seconds from the start of 2001 in UTC: 86400 is one full day, and the half
    // second becomes 500 ms.
    EXPECT_EQ(ArchiveDate{86400.5}.toDateTime(), QDateTime(QDate(2001, 1, 2), QTime(0, 0, 0, 500), QTimeZone::utc()));
}

TEST(KeyedArchive, FieldsOfAnotherTypeReadAsTheirDefaults)
{
    // Each entry has a kind its field does not accept. The ratio is a number but far beyond the
    // largest float, about 3.4e38, and must not turn into infinity.
    auto wrong = node({
        {QStringLiteral("title"), ArchiveValue::fromInteger(3)},
        {QStringLiteral("count"), ArchiveValue::fromString(QStringLiteral("3"))},
        {QStringLiteral("ratio"), ArchiveValue::fromDouble(1e300)},
        {QStringLiteral("flag"), ArchiveValue::fromString(QStringLiteral("YES"))},
        {QStringLiteral("child"), ArchiveValue::fromString(QStringLiteral("node"))},
        {QStringLiteral("tint"), ArchiveValue::fromData("0 0 0")},
        {QStringLiteral("blob"), ArchiveValue::fromInteger(1)},
    });
    // An empty list is a proper value of its kind, so it has to come back as an empty list and not
    // as a missing one.
    wrong->children = std::make_shared<std::vector<std::shared_ptr<TestNode>>>();
    const auto back
        = KeyedUnarchiver::unarchiveObject<TestNode>(KeyedArchiver::archivedData(wrong), TestNode::classes());
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->title);
    EXPECT_FALSE(back->count);
    EXPECT_FALSE(back->ratio); // beyond the float range
    EXPECT_FALSE(back->flag);
    EXPECT_FALSE(back->child);
    EXPECT_FALSE(back->tint);
    EXPECT_TRUE(back->blob.isEmpty());
    ASSERT_TRUE(back->children);
    EXPECT_TRUE(back->children->empty());
}

// A node inside its own list, a string among its nodes and a number as its title: each costs
// itself alone, and the omissions say where.
TEST(KeyedArchive, AnEntryOfTheWrongKindIsLeftOutAloneAndNamedAmongTheOmissions)
{
    auto looped = node({{QStringLiteral("title"), ArchiveValue::fromInteger(3)}});
    // Of the three entries, only the middle one can be read: the first is the node that holds the
    // list, the last is a string where a node belongs.
    looped->entries[QStringLiteral("children")] = ArchiveValue::fromArray({ArchiveValue::fromObject(looped),
        ArchiveValue::fromObject(node({{QStringLiteral("title"), ArchiveValue::fromString(QStringLiteral("kept"))}})),
        ArchiveValue::fromString(QStringLiteral("a string"))});
    QStringList omitted;
    const auto back
        = KeyedUnarchiver::unarchiveValue(KeyedArchiver::archivedData(looped), TestNode::classes(), &omitted)
              .objectAs<TestNode>();
    // The node's entries hold a shared pointer to the node itself, so it would never be freed
    // unless they are cleared.
    looped->entries.clear(); // the archived cycle

    ASSERT_TRUE(back);
    EXPECT_FALSE(back->title);
    ASSERT_TRUE(back->children);
    ASSERT_EQ(back->children->size(), 1u);
    EXPECT_EQ(back->children->at(0)->title, QStringLiteral("kept"));
    // The node inside itself is counted once, as a cycle, and not again as a wrong kind. That
    // leaves the string for "children" and the integer 3 for "title". The comparison covers the
    // order and the wording of the lines too.
    EXPECT_EQ(omitted,
        QStringList({QStringLiteral("1 object(s) placed inside themselves or nested more than 64 deep"),
            QStringLiteral("1 entry(ies) of the wrong kind in \"children\" of the class \"TestNode\""),
            QStringLiteral("1 entry(ies) of the wrong kind in \"title\" of the class \"TestNode\"")}));
}

// Records of a class decoded by value that hold the same entries are read once and share one
// object; records of other classes stay apart, and every record's omissions are still counted.
TEST(KeyedArchive, EqualRecordsOfAValueClassAreReadOnceAndKeepTheirOmissions)
{
    // Makes a new object on every call, so equal values reach the archiver as separate objects;
    // any sharing seen after reading is then the reader's doing.
    const auto value = [](ArchiveValue count) {
        auto made = std::make_shared<TestValue>();
        made->entries = {{QStringLiteral("title"), ArchiveValue::fromString(QStringLiteral("same"))},
            {QStringLiteral("count"), count}};
        return ArchiveValue::fromObject(made);
    };
    const auto one = ArchiveValue::fromInteger(1);
    const auto wrong = ArchiveValue::fromString(QStringLiteral("x"));
    const auto plain = [] {
        return ArchiveValue::fromObject(node({{QStringLiteral("count"), ArchiveValue::fromInteger(1)}}));
    };
    // Items 0 and 1 are equal, 2 has another count, 3 and 4 are equal with a count of the wrong
    // kind, and 5 and 6 are equal but of the class TestNode, which is not shared by value.
    auto root = node({{QStringLiteral("items"),
        ArchiveValue::fromArray({value(one), value(one), value(ArchiveValue::fromInteger(2)), value(wrong),
            value(wrong), plain(), plain()})}});
    // Both classes have to be registered, as an object of an unregistered class is read as null.
    const ArchiveClassRegistry classes{
        ArchiveClassRegistry::entry<TestNode>(), ArchiveClassRegistry::entry<TestValue>()};

    QStringList omitted;
    const auto back
        = KeyedUnarchiver::unarchiveValue(KeyedArchiver::archivedData(root), classes, &omitted).objectAs<TestNode>();
    ASSERT_TRUE(back && back->items.array());
    const auto& items = *back->items.array();
    ASSERT_EQ(items.size(), 7u);
    const auto countOf = [&items](size_t at) { return items[at].objectAs<TestNode>()->count; };
    EXPECT_EQ(items[0].object(), items[1].object());
    EXPECT_NE(items[0].object(), items[2].object());
    EXPECT_EQ(countOf(0), 1);
    EXPECT_EQ(countOf(2), 2);
    EXPECT_FALSE(countOf(3));
    EXPECT_NE(items[5].object(), items[6].object());
    EXPECT_EQ(countOf(5), 1);
    // Items 3 and 4 each hold one bad count. They are equal records of a value class, so the
    // second is not decoded afresh, yet its omission still has to be added: 2, not 1.
    EXPECT_EQ(
        omitted, QStringList(QStringLiteral("2 entry(ies) of the wrong kind in \"count\" of the class \"TestValue\"")));
}

namespace {
using PL = ArchivePropertyList;

QString latin1(const char* text)
{
    return QString::fromLatin1(text);
}

// The object table index of the record whose title is `title`.
size_t recordTitled(const PL::Array& objects, const char* title)
{
    // A record holds its title as a reference, so the text is looked up in the table through the
    // UID. Call it while the title references are still intact. If nothing matches, the test is
    // marked as failed and 0 is returned, which is the index of the "$null" placeholder.
    for (size_t index = 0; index < objects.size(); ++index) {
        const PL& object = *objects[index];
        const PL* uid = object.isType(PL::Type::Dictionary) ? object.value(latin1("title")) : nullptr;
        if (uid && objects[uid->uidValue()]->stringValue() == latin1(title))
            return index;
    }
    ADD_FAILURE() << "no record titled " << title;
    return 0;
}

// The UID a record holds under key.
size_t referenceIn(const PL::Array& objects, size_t record, const char* key)
{
    // The record must be a dictionary that has the key and holds a UID under it; neither is
    // checked here.
    return size_t(objects[record]->value(latin1(key))->uidValue());
}

// The record with the entry under key replaced by value, or removed when value is null.
void setEntry(PL::Array& objects, size_t record, const char* key, PL::Node value)
{
    // Works on a copy of the entries and puts a new dictionary in the same slot, so references to
    // the record by index stay valid. A replaced entry moves to the end of its record.
    ArchiveEditing::Entries entries = objects[record]->dictionaryValue();
    std::erase_if(entries, [key](const auto& entry) { return entry.first == latin1(key); });
    if (value)
        entries.emplace_back(latin1(key), std::move(value));
    objects[record] = PL::dictionary(std::move(entries));
}

// Arrays nested in place, deeper than any reader goes.
PL::Node nestedInPlace(int depth)
{
    // The innermost empty array counts as level one, so a depth of 3 gives [[[]]].
    PL::Node nested = PL::array({});
    for (int level = 1; level < depth; ++level)
        nested = PL::array({nested});
    return nested;
}

// The same archive as an XML property list, written by another tool.
QByteArray asXml(const QByteArray& binary)
{
    return runPython({QStringLiteral(OSTRELLA_TEST_SOURCE_DIR "/keyed_archive_xml.py")}, binary);
}

std::shared_ptr<TestNode> titled(const char* title, std::map<QString, ArchiveValue> entries = {})
{
    entries[latin1("title")] = ArchiveValue::fromString(latin1(title));
    return node(std::move(entries));
}
} // namespace

// Damage to the list itself costs the value it hits alone, and is named among the omissions
// whether the archive is binary or XML: the rest of the root reads as written.
TEST(KeyedArchive, DamageToTheListItselfIsLeftOutAloneAndNamed)
{
    // The child is titled "c" and the list holds "first" and "second"; the cases below find their
    // records by these titles, so the titles must stay distinct.
    auto root = titled("root",
        {{latin1("count"), ArchiveValue::fromInteger(7)}, {latin1("child"), ArchiveValue::fromObject(titled("c"))}});
    root->children = std::make_shared<std::vector<std::shared_ptr<TestNode>>>(
        std::vector<std::shared_ptr<TestNode>>{titled("first"), titled("second")});
    const QByteArray whole = KeyedArchiver::archivedData(root);

    const QString nested = latin1("1 value(s) nested in the property list itself where a reference belongs");
    // Each case says how to damage the object table and what must be left: whether the child
    // survives, how many list elements do, and the single omission expected.
    struct Case {
        const char* name;
        std::function<void(PL::Array&)> damage;
        bool childKept;
        size_t children;
        QString omission;
    };
    const Case cases[] = {
        {"a reference past the end of the list",
            [](PL::Array& objects) {
                setEntry(objects, recordTitled(objects, "root"), "child", PL::uid(objects.size() + 7));
            },
            false, 2, latin1("1 reference(s) past the end of the object list")},
        {"an entry of the list that is a reference",
            [](PL::Array& objects) {
                // Overwrites the child's own slot in the table and leaves the reference in root as
                // it was, so root points at an entry that is only another reference.
                objects[referenceIn(objects, recordTitled(objects, "root"), "child")] = PL::uid(1);
            },
            false, 2, latin1("1 entry(ies) of the object list that are themselves references")},
        {"a record's value nested in place 200 deep",
            [](PL::Array& objects) { setEntry(objects, recordTitled(objects, "root"), "child", nestedInPlace(200)); },
            false, 2, nested},
        {"a list's element nested in place",
            [](PL::Array& objects) {
                // The list is a record of its own, with its elements under NS.objects. Replacing
                // the first element drops "first" alone, so one child remains in the list and the
                // field child is untouched.
                const size_t list = referenceIn(objects, recordTitled(objects, "root"), "children");
                PL::Array elements = objects[list]->value(latin1("NS.objects"))->arrayValue();
                elements[0] = nestedInPlace(3);
                setEntry(objects, list, "NS.objects", PL::array(std::move(elements)));
            },
            true, 1, nested},
        {"a record without a class",
            [](PL::Array& objects) { setEntry(objects, recordTitled(objects, "c"), "$class", nullptr); }, false, 2,
            latin1("1 record(s) without a readable class")},
    };
    for (const Case& c : cases) {
        // Every case edits a fresh result from the same intact archive, so damage does not pile
        // up. The edited archive is then converted to XML, and both forms have to lead to the same
        // outcome and the same omission.
        const QByteArray damaged = ArchiveEditing::editObjects(whole, c.damage);
        for (const QByteArray& bytes : {damaged, asXml(damaged)}) {
            SCOPED_TRACE(std::string(c.name) + (bytes == damaged ? " (binary)" : " (XML)"));
            QStringList omitted;
            const auto back
                = KeyedUnarchiver::unarchiveValue(bytes, TestNode::classes(), &omitted).objectAs<TestNode>();
            ASSERT_TRUE(back);
            EXPECT_EQ(back->title, latin1("root"));
            EXPECT_EQ(back->count, 7);
            EXPECT_EQ(back->child != nullptr, c.childKept);
            ASSERT_TRUE(back->children);
            ASSERT_EQ(back->children->size(), c.children);
            // The last element is "second" in every case, whether or not "first" was lost.
            EXPECT_EQ(back->children->back()->title, latin1("second"));
            EXPECT_EQ(omitted, QStringList(c.omission));
        }
    }
}

TEST(KeyedArchive, OnlyRegisteredClassesAreCreated)
{
    const QByteArray data = KeyedArchiver::archivedData(
        ArchiveValue::fromArray({ArchiveValue::fromObject(node({})), ArchiveValue::fromInteger(5)}));
    // With no classes registered, the node reads as null but keeps its place, so the integer is
    // still at index 1. This differs from a typed list such as children, where an unusable entry
    // is removed and the list gets shorter.
    const ArchiveValue back = KeyedUnarchiver::unarchiveValue(data, {});
    ASSERT_TRUE(back.array());
    EXPECT_TRUE(back.array()->at(0).isNull());
    EXPECT_EQ(back.array()->at(1).toInt(), 5);
    EXPECT_FALSE(KeyedUnarchiver::unarchiveObject<TestNode>(data, TestNode::classes())); // root is no TestNode
}

TEST(KeyedArchive, IndependentReaderSeesTheKeyedArchiveLayout)
{
    auto root = node({{QStringLiteral("title"), ArchiveValue::fromString(QStringLiteral("hello"))},
        {QStringLiteral("tint"), ArchiveValue::fromColor({1.0f, 0.5f, 0.0f, 1.0f})}});
    // The script follows the references by hand, from the root UID under $top into $objects and on
    // to each field, so it checks the layout without this reader's help. The colour components 1,
    // 0.5 and 0 are exact in binary, which lets the widened floats be compared for equality.
    const QByteArray json = runPython({QStringLiteral("-c"), QStringLiteral(R"(
import json, plistlib, sys
a = plistlib.loads(sys.stdin.buffer.read())
o = a["$objects"]
r = o[a["$top"]["root"].data]
c = o[r["tint"].data]
print(json.dumps({"archiver": a["$archiver"], "version": a["$version"], "null": o[0],
    "class": o[r["$class"].data]["$classname"], "classes": o[r["$class"].data]["$classes"],
    "title": o[r["title"].data], "colorClass": o[c["$class"].data]["$classname"],
    "components": c["UIColorComponentCount"], "rgba": [c["UIRed"], c["UIGreen"], c["UIBlue"], c["UIAlpha"]]}))
)")},
        KeyedArchiver::archivedData(root));
    const QJsonObject seen = QJsonDocument::fromJson(json).object();
    EXPECT_EQ(seen[u"archiver"].toString(), QStringLiteral("NSKeyedArchiver"));
    EXPECT_EQ(seen[u"version"].toInt(), 100000);
    EXPECT_EQ(seen[u"null"].toString(), QStringLiteral("$null"));
    EXPECT_EQ(seen[u"class"].toString(), QStringLiteral("TestNode"));
    EXPECT_EQ(seen[u"classes"].toVariant().toStringList(), QStringList({"TestNode", "NSObject"}));
    EXPECT_EQ(seen[u"title"].toString(), QStringLiteral("hello"));
    EXPECT_EQ(seen[u"colorClass"].toString(), QStringLiteral("UIColor"));
    EXPECT_EQ(seen[u"components"].toInt(), 4);
    EXPECT_EQ(seen[u"rgba"].toVariant().toList(), QVariantList({1.0, 0.5, 0.0, 1.0}));
}

// The reverse direction: a Python script writes the archive, once as binary and once as XML, and
// both must give the same node. Identity is checked as well, as the child is reached through two
// fields and through the first element of items.
TEST(KeyedArchive, ArchivesWrittenByAnotherToolOpen)
{
    for (const QString& format : {QStringLiteral("binary"), QStringLiteral("xml")}) {
        SCOPED_TRACE(format.toStdString());
        const QByteArray data
            = runPython({QStringLiteral(OSTRELLA_TEST_SOURCE_DIR "/foreign_keyed_archive.py"), format});
        const auto root = KeyedUnarchiver::unarchiveObject<TestNode>(data, TestNode::classes());
        ASSERT_TRUE(root);
        EXPECT_EQ(root->title, QStringLiteral("Gr\u00fc\u00dfe"));
        EXPECT_EQ(root->count, -7);
        EXPECT_EQ(root->ratio, 0.25f);
        EXPECT_TRUE(root->flag);
        ASSERT_TRUE(root->child);
        EXPECT_EQ(root->child, root->again);
        EXPECT_EQ(root->child->title, QStringLiteral("child"));
        ASSERT_TRUE(root->items.array());
        ASSERT_EQ(root->items.array()->size(), 2u);
        EXPECT_EQ(root->items.array()->at(0).object(), root->child);
        EXPECT_EQ(root->items.array()->at(1).toInt(), 3);
        EXPECT_EQ(root->tint, (Color{0.5f, 0.25f, 1.0f, 1.0f}));
        EXPECT_EQ(root->when, ArchiveDate{86400.5});
        ASSERT_TRUE(root->map.dictionary());
        EXPECT_EQ(root->map.dictionary()->at(QStringLiteral("k")).toString(), QStringLiteral("v"));
        EXPECT_EQ(root->blob, QByteArray("\x01\x02"));
    }
}

TEST(KeyedArchive, DamagedArchivesGiveNoObject)
{
    auto root = node({{QStringLiteral("title"), ArchiveValue::fromString(QStringLiteral("t"))},
        {QStringLiteral("items"),
            ArchiveValue::fromArray({ArchiveValue::fromInteger(1), ArchiveValue::fromDouble(2)})}});
    const QByteArray data = KeyedArchiver::archivedData(root);
    // A binary list ends with the trailer that locates everything else, so every shorter prefix,
    // from empty up to one byte missing, must give no object.
    for (qsizetype length = 0; length < data.size(); ++length)
        EXPECT_FALSE(KeyedUnarchiver::unarchiveObject<TestNode>(data.left(length), TestNode::classes())) << length;
    for (qsizetype at = 0; at < data.size(); ++at) { // any single damaged byte: no crash, no hang
        QByteArray damaged = data;
        // Flipping all eight bits always changes the byte. The result is not checked, since damage
        // inside a string, for instance, can still leave a readable archive.
        damaged[at] = char(damaged[at] ^ 0xFF);
        KeyedUnarchiver::unarchiveValue(damaged, TestNode::classes());
    }

    // In order: nothing at all, a header alone, a keyed archive without a root or an object list,
    // a root that refers to entry 9 of a list with one entry, and arrays nested 100,000 deep. The
    // last must be refused without using up the stack.
    const std::vector<QByteArray> notArchives = {
        QByteArray(),
        QByteArray("bplist00"),
        QByteArray("<plist><dict><key>$archiver</key><string>NSKeyedArchiver</string></dict></plist>"),
        QByteArray("<plist><dict><key>$archiver</key><string>NSKeyedArchiver</string><key>$version</key>"
                   "<integer>100000</integer><key>$top</key><dict><key>root</key><dict><key>CF$UID</key>"
                   "<integer>9</integer></dict></dict><key>$objects</key><array><string>$null</string>"
                   "</array></dict></plist>"),
        QByteArray("<plist><array>") + QByteArray("<array>").repeated(100000) + QByteArray("</array>").repeated(100000),
    };
    for (const QByteArray& bytes : notArchives)
        EXPECT_TRUE(KeyedUnarchiver::unarchiveValue(bytes, TestNode::classes()).isNull());
}

TEST(KeyedArchive, SharedAndDeepPropertyListsAreBounded)
{
    // 40 levels of arrays that each hold the next one twice: 2^40 nodes if copied.
    std::vector<QByteArray> doubling;
    // Entry i refers twice to entry i + 1, so 41 entries describe the whole tree. The read can
    // finish only if an entry reached again is shared and not expanded again.
    for (uint32_t i = 0; i < 40; ++i)
        doubling.push_back(arrayOf({i + 1, i + 1}));
    doubling.push_back(arrayOf({}));
    EXPECT_TRUE(ArchivePropertyListReader::readBinary(binaryPlist(doubling)) != nullptr);

    std::vector<QByteArray> deep;
    // A plain chain with no sharing: each entry holds just the next, 100,001 levels in all, so
    // here the limit on depth has to stop the read.
    for (uint32_t i = 0; i < 100000; ++i)
        deep.push_back(arrayOf({i + 1}));
    deep.push_back(arrayOf({}));
    EXPECT_TRUE(ArchivePropertyListReader::readBinary(binaryPlist(deep)) == nullptr);

    EXPECT_TRUE(ArchivePropertyListReader::readBinary(binaryPlist({arrayOf({0})})) == nullptr); // contains itself
}

TEST(KeyedArchive, ABinaryListIsReadOneEntryAtATimeWithinItsBudget)
{
    // Entry 0: an array of entries 1 and 2; 1 holds 3 twice; 2 is damaged (a reference past
    // the end); 3 is empty; 4 contains itself.
    const QByteArray bytes = binaryPlist({arrayOf({1, 2}), arrayOf({3, 3}), arrayOf({99}), arrayOf({}), arrayOf({4})});
    // The budget of 5 nodes spans all calls on this object, so the order of the checks below
    // matters. Entry 1 costs three nodes, itself and entry 3 twice, and the two failed reads
    // before it use up the rest. Entry 3 is therefore refused on its own, though it was read a
    // moment earlier as part of entry 1.
    BinaryPropertyListObjects list(bytes, 5);
    ASSERT_TRUE(list.isValid());
    // Gives the indexes as stored, without following them, so the damaged entry 2 does not spoil
    // the answer.
    EXPECT_EQ(list.arrayItems(0), (std::vector<uint64_t>{1, 2})) << "the entries unparsed";
    EXPECT_FALSE(list.dictionaryItems(0)) << "an array is no dictionary";
    EXPECT_TRUE(list.object(2) == nullptr) << "a damaged entry";
    EXPECT_TRUE(list.object(4) == nullptr) << "a cycle";
    const auto one = list.object(1);
    ASSERT_TRUE(one != nullptr) << "its neighbours read whole";
    EXPECT_EQ(one->arrayValue().size(), 2u);
    EXPECT_TRUE(list.object(3) == nullptr) << "the budget of nodes is spent";

    std::vector<QByteArray> doubling;
    for (uint32_t i = 0; i < 40; ++i)
        doubling.push_back(arrayOf({i + 1, i + 1}));
    doubling.push_back(arrayOf({}));
    // Here an entry reached again is parsed again and counted again, unlike in readBinary, so the
    // same 41 entries that pass there must hit the limit of 1000 nodes.
    BinaryPropertyListObjects exploding(binaryPlist(doubling), 1000);
    EXPECT_TRUE(exploding.object(0) == nullptr) << "2^40 nodes when parsed anew each time";
    EXPECT_FALSE(BinaryPropertyListObjects(QByteArray("bplist00"), 1000).isValid());
}

// Past 65,536 objects the references take four bytes and the archive goes to the file in
// pieces as it is encoded: the file holds the bytes archivedData gives, and both this reader
// and another tool's read it whole.
TEST(KeyedArchive, ALargeArchiveWrittenAsItIsEncodedIsTheOneBuiltInMemory)
{
    // Each node adds at least its own record and a title no other node has, so 50,000 nodes make
    // over 100,000 objects, well past what two-byte references can address.
    constexpr int kNodes = 50000;
    auto root = node({{QStringLiteral("title"), ArchiveValue::fromString(QStringLiteral("root"))}});
    root->children = std::make_shared<std::vector<std::shared_ptr<TestNode>>>();
    for (int i = 0; i < kNodes; ++i)
        root->children->push_back(node({{QStringLiteral("title"), ArchiveValue::fromString(QString::number(i))},
            {QStringLiteral("count"), ArchiveValue::fromInteger(i)}}));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("large.archive"));
    ASSERT_TRUE(KeyedArchiver::archiveRootObject(ArchiveValue::fromObject(root), path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_GT(written.size(), 1 << 20);
    // Compared inside EXPECT_TRUE, so a mismatch does not print two arrays of more than a megabyte
    // each.
    EXPECT_TRUE(written == KeyedArchiver::archivedData(root));

    // Read from the bytes in memory, and from the file a page at a time (many pages, read again
    // as references jump about); a copy cut short gives nothing.
    for (const auto& back : {KeyedUnarchiver::unarchiveObject<TestNode>(written, TestNode::classes()),
             KeyedUnarchiver::unarchiveObjectFromFile<TestNode>(path, TestNode::classes())}) {
        ASSERT_TRUE(back && back->children);
        ASSERT_EQ(back->children->size(), size_t(kNodes));
        // Samples the first, middle and last node; the title and count of each equal its index, so
        // a shifted or reordered list would show.
        for (int i : {0, kNodes / 2, kNodes - 1}) {
            EXPECT_EQ((*back->children)[size_t(i)]->title, QString::number(i));
            EXPECT_EQ((*back->children)[size_t(i)]->count, i);
        }
    }
    const QString cut = folder.filePath(QStringLiteral("cut.archive"));
    QFile cutFile(cut);
    // The missing 100 bytes take away the whole 32-byte trailer and more, so the reader has
    // nothing to find the objects by.
    ASSERT_TRUE(cutFile.open(QIODevice::WriteOnly) && cutFile.write(written.left(written.size() - 100)) > 0);
    // Closing writes out what is still buffered, which has to happen before the file is read by
    // its path.
    cutFile.close();
    EXPECT_TRUE(KeyedUnarchiver::unarchiveValueFromFile(cut, TestNode::classes()).isNull());

    // Prints five words: the number of objects, the root's title, the number of nodes, the sum of
    // their counts, and whether each title is the text of its count.
    const QByteArray seen = runPython({QStringLiteral("-c"), QStringLiteral(R"(
import plistlib, sys
a = plistlib.loads(sys.stdin.buffer.read())
o = a["$objects"]
r = o[a["$top"]["root"].data]
items = [o[u.data] for u in o[r["children"].data]["NS.objects"]]
print(len(o), o[r["title"].data], len(items), sum(o[i["count"].data] for i in items),
    all(o[i["title"].data] == str(o[i["count"].data]) for i in items))
)")},
        written);
    // The object count is skipped here and checked below. The counts 0 to 49,999 add up to
    // 1,249,975,000; the product before halving, 2,499,950,000, does not fit a 32-bit int, hence
    // qint64.
    EXPECT_EQ(seen.trimmed().split(' ').mid(1),
        (QList<QByteArray>{
            "root", QByteArray::number(kNodes), QByteArray::number(qint64(kNodes) * (kNodes - 1) / 2), "True"}));
    // Two bytes reach index 65,535, so a table of more than 65,536 entries needs a wider
    // reference. This confirms that the test really covers that form.
    EXPECT_GT(seen.split(' ').value(0).toInt(), 0x10000) << "four-byte references";
}
