// Tests of the display elements' stored properties, key by key: each reads into its own
// property and writes back under its own key, a default is never written, and an absent or
// unreadable value reads as the key's default.
#include "board/ChimeiCtl_E.h"
#include "board/M_Degit.h"
#include "core/board/PropertyBag.h"
#include "support/FakeChoosers.h"
#include "support/TestMain.h"

#include <QTest>

#include <functional>
#include <vector>

namespace fareboard::test {

namespace {

// One stored property: its key, a value other than its default, what a new element holds, and
// a value it cannot read (none where every value reads: a Boolean, the digit value).
template <class Element> struct StoredProperty {
    QString key;
    // Must differ from the default, because a default is not written and the check that the key
    // comes back would fail.
    QVariant value;
    // Compared with what the getter returns for a new element and also fed to the bag, to see that
    // reading it leads to nothing being written.
    QVariant defaultValue;
    // Left as an invalid QVariant where no unreadable value exists, which makes checkProperty skip
    // that step.
    QVariant unreadable;
    std::function<QVariant(const Element&)> get;
};

// Both the tables and the getters convert colours through this function, so the two sides of a
// comparison hold the same QVariant type.
QVariant colour(OleColor colour) {
    return qlonglong(colour);
}

// Test rows refer to these entries by index, so the table must stay the same between the "_data"
// slot and the test. Unreadable values are either text that is no number or numbers out of range:
// 70000 and -40000 do not fit in 16 bits, and 1 << 33 does not fit in 32.
const std::vector<StoredProperty<M_Degit>>& digitProperties() {
    using P = StoredProperty<M_Degit>;
    static const std::vector<P> properties{
        {"BaseForeColor", colour(0x010203), colour(0x969696), "red",
         [](const M_Degit& e) { return colour(e.BaseForeColor()); }},
        {"DegitForeColor", colour(0x0000FF), colour(0x72D2F8), qlonglong(1) << 33,
         [](const M_Degit& e) { return colour(e.DegitForeColor()); }},
        {"FillZero", 2, 0, "abc", [](const M_Degit& e) { return QVariant(e.FillZero()); }},
        {"ZeroMode", 3, 0, 70000, [](const M_Degit& e) { return QVariant(e.ZeroMode()); }},
        {"Shift", 1, 0, -40000, [](const M_Degit& e) { return QVariant(e.Shift()); }},
        {"Keta", 6, 4, "abc", [](const M_Degit& e) { return QVariant(e.Keta()); }},
        {"DegitSize", 2, 0, "large", [](const M_Degit& e) { return QVariant(e.DegitSize()); }},
        {"DegitStyle", 1, 0, 70000, [](const M_Degit& e) { return QVariant(e.DegitStyle()); }},
        {"Value", "1", qlonglong(0), {}, [](const M_Degit& e) { return e.Value().toVariant(); }},
        {"UserSet", false, true, {}, [](const M_Degit& e) { return QVariant(e.UserSet()); }},
        {"BackColor", colour(0x000000), colour(0x808080), "black",
         [](const M_Degit& e) { return colour(e.BackColor()); }},
    };
    return properties;
}

// Two of the unreadable values sit just past a 32-bit limit: -(1 << 31) - 1 is one below the
// minimum, for ForeColor, and 1 << 31 one above the maximum, for ScrollStartWait. Speed uses
// 40000, past the 16-bit maximum of 32767.
const std::vector<StoredProperty<ChimeiCtl_E>>& chimeiProperties() {
    using P = StoredProperty<ChimeiCtl_E>;
    static const std::vector<P> properties{
        {"BackColor", colour(0x102030), colour(0x808080), "grey",
         [](const ChimeiCtl_E& e) { return colour(e.BackColor()); }},
        {"ForeColor", colour(0x00FFFF), colour(0x00BEFF), -(qlonglong(1) << 31) - 1,
         [](const ChimeiCtl_E& e) { return colour(e.ForeColor()); }},
        {"Speed", 200, 5, 40000, [](const ChimeiCtl_E& e) { return QVariant(e.Speed()); }},
        {"ScrollStartWait", 3000, 1500, qlonglong(1) << 31,
         [](const ChimeiCtl_E& e) { return QVariant(e.ScrollStartWait()); }},
        {"Mode", 2, 0, "close", [](const ChimeiCtl_E& e) { return QVariant(e.Mode()); }},
        {"Appearance", 0, 1, "flat", [](const ChimeiCtl_E& e) { return QVariant(e.Appearance()); }},
        {"FontMode", 3, 0, "mincho", [](const ChimeiCtl_E& e) { return QVariant(e.FontMode()); }},
        {"FontBold", true, false, {}, [](const ChimeiCtl_E& e) { return QVariant(e.FontBold()); }},
    };
    return properties;
}

// Returns just the keys the element chose to write, so an element with only defaults gives an
// empty map.
template <class Element> QVariantMap written(const Element& element) {
    MapPropertyBag bag;
    element.WriteProperties(bag);
    return bag.values();
}

// Takes one property through four cases, each on a new element so that none inherits state from
// the one before. Callers must name Element explicitly, since it cannot be deduced from a lambda
// passed as the factory. A failing QCOMPARE leaves only this function, not its caller.
template <class Element>
void checkProperty(const StoredProperty<Element>& property,
                   const std::function<std::unique_ptr<Element>()>& make) {
    const std::unique_ptr<Element> fresh = make();
    QCOMPARE(property.get(*fresh), property.defaultValue);

    const std::unique_ptr<Element> read = make();
    read->ReadProperties(MapPropertyBag({{property.key, property.value}}));
    QCOMPARE(property.get(*read), property.value);
    // Comparing the whole map also shows that no second key is written and that reading this key
    // changed no other property.
    QCOMPARE(written(*read), (QVariantMap{{property.key, property.value}}));

    const std::unique_ptr<Element> atDefault = make();
    atDefault->ReadProperties(MapPropertyBag({{property.key, property.defaultValue}}));
    // A default that was read from the bag counts the same as one never set: it is not written
    // back.
    QCOMPARE(written(*atDefault), QVariantMap());

    if (property.unreadable.isValid()) {
        const std::unique_ptr<Element> handMade = make();
        handMade->ReadProperties(MapPropertyBag({{property.key, property.unreadable}}));
        QCOMPARE(property.get(*handMade), property.defaultValue);
        // The unreadable entry is gone after reading, so saving the element does not carry it on.
        QCOMPARE(written(*handMade), QVariantMap());
    }
}

// Every property away from its default at once: the bag comes back whole, so the table above
// names every key an element keeps.
template <class Element>
void checkWholeTable(const std::vector<StoredProperty<Element>>& properties,
                     const std::function<std::unique_ptr<Element>()>& make) {
    // Two properties that had swapped keys both in reading and in writing would still pass here.
    // The check of single keys finds that, because it also asks the getter.
    QVariantMap all;
    for (const StoredProperty<Element>& property : properties) {
        all.insert(property.key, property.value);
    }
    const std::unique_ptr<Element> element = make();
    element->ReadProperties(MapPropertyBag(all));
    QCOMPARE(written(*element), all);
    // The opposite end: an untouched element writes nothing.
    QCOMPARE(written(*make()), QVariantMap());
}

// The column holds an index and not the property itself, as StoredProperty is not declared as a
// metatype. The key serves as the row name, so a failure says which property it was.
template <class Element> void addRows(const std::vector<StoredProperty<Element>>& properties) {
    QTest::addColumn<int>("index");
    for (size_t i = 0; i < properties.size(); ++i) {
        QTest::newRow(qPrintable(properties[i].key)) << int(i);
    }
}

} // namespace

// Each element type has a test with one row per key and a test of its whole table. Both use the
// same table and factory, so a new property needs only a new table entry.
class ElementPropertiesTest : public QObject {
    Q_OBJECT
private slots:
    void digitPropertyByKey_data() { addRows(digitProperties()); }
    void digitPropertyByKey() {
        QFETCH(int, index);
        checkProperty<M_Degit>(digitProperties()[size_t(index)], makeDigit());
    }
    void digitTableIsWhole() { checkWholeTable<M_Degit>(digitProperties(), makeDigit()); }

    void chimeiPropertyByKey_data() { addRows(chimeiProperties()); }
    void chimeiPropertyByKey() {
        QFETCH(int, index);
        checkProperty<ChimeiCtl_E>(chimeiProperties()[size_t(index)], makeChimei);
    }
    void chimeiTableIsWhole() { checkWholeTable<ChimeiCtl_E>(chimeiProperties(), makeChimei); }

private:
    // The lambda captures this to reach m_choosers, so it may be used only while the test object
    // lives. Each call gives a new element owned by the caller.
    std::function<std::unique_ptr<M_Degit>()> makeDigit() {
        return [this] { return std::make_unique<M_Degit>(m_choosers); };
    }
    // Can be static because this element needs no chooser, and so it is passed directly as the
    // factory.
    static std::unique_ptr<ChimeiCtl_E> makeChimei() { return std::make_unique<ChimeiCtl_E>(); }

    // The elements from makeDigit keep to this one chooser; they are destroyed within each test,
    // before it is.
    FakeChoosers m_choosers;
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::ElementPropertiesTest)
#include "test_element_properties.moc"
