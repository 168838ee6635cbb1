// The strict JSON reader: what it takes at its bounds, and a table of values it refuses, each
// with its fault and the path of the field.
#include "core/ticket/JsonFields.h"
#include "support/TestMain.h"

#include <QJsonDocument>
#include <QTest>

#include <array>

namespace fareboard::test {

namespace {

// Checks the field readers of JsonFields from both sides: values at their bounds are returned, and
// others end in a JsonFieldError whose fault and detail text must both match. A row of the refusal
// table holds the JSON and the name of a reader; readField turns that name into one call with
// fixed bounds. The numbers in the expected details, such as "0 … 10", therefore come from
// readField, and the two must be changed together.
constexpr std::array<Named<int>, 2> kSides{{{u"left", 1}, {u"right", 2}}};

// Text that does not parse gives a null document and so an empty object. A slip in a row's JSON
// would then look like "{}" and not like a parse error.
QJsonValue parsed(const char* json) {
    return QJsonDocument::fromJson(json).object();
}

// The list holds the names that are known, so a new field in a row must be added here or it is
// refused as unknown. The empty path makes details start with the bare field name.
JsonFields fieldsOf(const char* json) {
    return JsonFields(parsed(json), QString(), {"x", "t", "f", "c", "k", "l", "a"});
}

// Reads the one field a row of the table is about.
void readField(const JsonFields& fields, const QString& what) {
    if (what == u"integer") {
        fields.integer("x", 0, 10);
    } else if (what == u"text") {
        fields.text("t", 5);
    } else if (what == u"line") {
        fields.line("t", 5);
    } else if (what == u"flag") {
        fields.flag("f", false);
    } else if (what == u"colour") {
        fields.colour("c", 0);
    } else if (what == u"choice") {
        fields.choice("k", kSides);
    } else if (what == u"array") {
        fields.array("l", 2);
    } else if (what == u"object") {
        // The inner reader gets its own path and its own list of names, in which only x is known.
        // That is how a detail comes to read "a.q" or "a.x".
        JsonFields(fields.required("a"), fields.where(QStringLiteral("a")), {"x"})
            .integer("x", 0, 1);
    }
}

} // namespace

class JsonFieldsTest : public QObject {
    Q_OBJECT

private slots:
    // Each value sits on its limit: 10 of 0 to 10, five letters of five, two entries of two. The
    // empty object then shows that an absent field yields the fallback passed in.
    void valuesAtTheirBoundsAreTaken() {
        const JsonFields fields = fieldsOf(R"({"x": 10, "t": "abcde", "f": true, "c": "#102030", )"
                                           R"("k": "right", "l": [1, 2]})");
        QCOMPARE(fields.integer("x", 0, 10), 10);
        QCOMPARE(fields.line("t", 5), QStringLiteral("abcde"));
        QCOMPARE(fields.flag("f", false), true);
        // The text has six digits and no alpha; the colour comes back opaque, with 0xFF on top.
        QCOMPARE(fields.colour("c", 0), QRgb(0xFF102030));
        QCOMPARE(fields.choice("k", kSides), 2);
        QCOMPARE(fields.array("l", 2).size(), 2);
        const JsonFields empty = fieldsOf("{}");
        QCOMPARE(empty.integer("x", 0, 10, 7), 7);
        QCOMPARE(empty.text("t", 5, QStringLiteral("none")), QStringLiteral("none"));
        QCOMPARE(empty.flag("f", true), true);
        QCOMPARE(empty.colour("c", 0xFF000000), QRgb(0xFF000000));
        QCOMPARE(empty.choice("k", kSides, 1), 1);
    }

    void valuesAreRefusedByPath_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("what");
        QTest::addColumn<JsonFieldFault>("fault");
        QTest::addColumn<QString>("detail");
        using F = JsonFieldFault;
        // x is present and in range, so only the extra z can cause the refusal.
        QTest::newRow("a field of no name")
            << QByteArray(R"({"x": 1, "z": 2})") << "integer" << F::UnknownField << "z";
        QTest::newRow("missing") << QByteArray("{}") << "integer" << F::MissingField << "x";
        QTest::newRow("not whole") << QByteArray(R"({"x": 1.5})") << "integer" << F::WrongType
                                   << "x is not a whole number";
        QTest::newRow("a number as a text") << QByteArray(R"({"x": "1"})") << "integer"
                                            << F::WrongType << "x is not a whole number";
        QTest::newRow("above its range")
            << QByteArray(R"({"x": 11})") << "integer" << F::OutOfRange << "x is 11, not 0 … 10";
        QTest::newRow("below its range")
            << QByteArray(R"({"x": -1})") << "integer" << F::OutOfRange << "x is -1, not 0 … 10";
        QTest::newRow("too long") << QByteArray(R"({"t": "abcdef"})") << "text" << F::OutOfRange
                                  << "t is longer than 5 characters";
        QTest::newRow("not a text")
            << QByteArray(R"({"t": 5})") << "text" << F::WrongType << "t is not a text";
        // In a raw string \t reaches the JSON parser as an escape and becomes a real tab. The
        // value is then three characters, within the limit of 5, so the tab alone is at fault.
        QTest::newRow("a tab in a line") << QByteArray(R"({"t": "a\tb"})") << "line"
                                         << F::OutOfRange << "t holds a control character";
        QTest::newRow("a number for a flag")
            << QByteArray(R"({"f": 1})") << "flag" << F::WrongType << "f is not true or false";
        QTest::newRow("no colour") << QByteArray("{\"c\": \"#12345G\"}") << "colour"
                                   << F::UnknownValue << R"(c is not a colour "#RRGGBB")";
        // Seven characters, as long as "#RRGGBB", so a check of the length alone would take it.
        // The row before has the # and the length but a G that is no hex digit.
        QTest::newRow("a colour without #") << QByteArray(R"({"c": "1234567"})") << "colour"
                                            << F::UnknownValue << R"(c is not a colour "#RRGGBB")";
        QTest::newRow("no name of the table")
            << QByteArray(R"({"k": "middle"})") << "choice" << F::UnknownValue
            << R"(k is "middle", not one of left, right)";
        QTest::newRow("too many entries") << QByteArray(R"({"l": [1, 2, 3]})") << "array"
                                          << F::OutOfRange << "l has more than 2 entries";
        QTest::newRow("not a list")
            << QByteArray(R"({"l": {}})") << "array" << F::WrongType << "l is not a list";
        QTest::newRow("not an object")
            << QByteArray(R"({"a": 1})") << "object" << F::WrongType << "a is not an object";
        QTest::newRow("a field of no name, inside")
            << QByteArray(R"({"a": {"x": 0, "q": 0}})") << "object" << F::UnknownField << "a.q";
        QTest::newRow("out of range, inside") << QByteArray(R"({"a": {"x": 2}})") << "object"
                                              << F::OutOfRange << "a.x is 2, not 0 … 1";
    }
    void valuesAreRefusedByPath() {
        QFETCH(QByteArray, json);
        QFETCH(QString, what);
        QFETCH(JsonFieldFault, fault);
        QFETCH(QString, detail);
        try {
            // The JsonFields object is built inside the try as well, so a refusal counts whether
            // it comes from the constructor or from the reader.
            readField(fieldsOf(json.constData()), what);
            // Reached only when nothing was thrown; without it a value wrongly taken would pass
            // the test.
            QFAIL("taken");
        } catch (const JsonFieldError& error) {
            QCOMPARE(error.fault, fault);
            QCOMPARE(error.detail, detail);
        }
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::JsonFieldsTest)

#include "test_json_fields.moc"
