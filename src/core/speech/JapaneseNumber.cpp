// The spoken reading of numbers: four-digit groups with their sound changes.
#include "core/speech/JapaneseNumber.h"

#include <array>

namespace fareboard {

namespace {

// Digits alone, 0 to 9.
const std::array<QString, 10> kDigits{
    QStringLiteral("ゼロ"), QStringLiteral("イチ"),  QStringLiteral("ニ"),   QStringLiteral("サン"),
    QStringLiteral("ヨン"), QStringLiteral("ゴ"),    QStringLiteral("ロク"), QStringLiteral("ナナ"),
    QStringLiteral("ハチ"), QStringLiteral("キュー")};

// One place of a four-digit group, with the sound changes of 300, 600, 800, 3000 and 8000;
// 1 before 十, 百 and 千 is not said.
struct Place {
    QString unit;
    std::array<QString, 10> special; // the whole reading where the digit changes it
};
const std::array<Place, 3> kPlaces{{
    {QStringLiteral("ジュー"), {}},
    {QStringLiteral("ヒャク"),
     {QString(), QStringLiteral("ヒャク"), QString(), QStringLiteral("サンビャク"), QString(),
      QString(), QStringLiteral("ロッピャク"), QString(), QStringLiteral("ハッピャク"), QString()}},
    {QStringLiteral("セン"),
     {QString(), QStringLiteral("セン"), QString(), QStringLiteral("サンゼン"), QString(),
      QString(), QString(), QString(), QStringLiteral("ハッセン"), QString()}},
}};

// The groups of four digits above the first, and the reading of 1 before each where it is
// shortened (一兆 is イッチョー).
struct Group {
    QString unit;
    QString one;
};
const std::array<Group, 3> kGroups{{
    {QStringLiteral("マン"), QStringLiteral("イチ")},
    {QStringLiteral("オク"), QStringLiteral("イチ")},
    {QStringLiteral("チョー"), QStringLiteral("イッ")},
}};

constexpr qsizetype kMaxNumberDigits = 4 * (qsizetype(kGroups.size()) + 1);

bool allDigits(QStringView text) {
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return !text.isEmpty();
}

// 1 … 9999, without the groups' unit.
QString groupReading(QStringView group) {
    QString reading;
    const qsizetype n = group.size();
    for (qsizetype i = 0; i < n; ++i) {
        const int digit = group[i].unicode() - u'0';
        const qsizetype place = n - 1 - i; // 0: ones, 1: tens, ...
        if (digit == 0) {
            continue;
        }
        if (place == 0) {
            reading += kDigits[size_t(digit)];
            continue;
        }
        const Place& p = kPlaces[size_t(place - 1)];
        if (!p.special[size_t(digit)].isEmpty()) {
            reading += p.special[size_t(digit)];
        } else if (digit == 1) {
            reading += p.unit;
        } else {
            reading += kDigits[size_t(digit)] + p.unit;
        }
    }
    return reading;
}

} // namespace

QString japaneseDigits(QStringView digits) {
    if (!allDigits(digits)) {
        return {};
    }
    QString reading;
    for (const QChar c : digits) {
        reading += kDigits[size_t(c.unicode() - u'0')];
    }
    return reading;
}

QString japaneseNumber(QStringView digits) {
    if (!allDigits(digits)) {
        return {};
    }
    if (digits.size() > kMaxNumberDigits || (digits.size() > 1 && digits[0] == u'0')) {
        return japaneseDigits(digits);
    }
    if (digits == u"0") {
        return kDigits[0];
    }
    QString reading;
    // Groups of four from the highest; a group of zeros says neither digits nor unit.
    const qsizetype groupCount = (digits.size() + 3) / 4;
    qsizetype start = 0;
    qsizetype length = digits.size() - 4 * (groupCount - 1);
    for (qsizetype g = groupCount - 1; g >= 0; --g) {
        const QStringView group = digits.mid(start, length);
        start += length;
        length = 4;
        if (g == 0) {
            reading += groupReading(group);
            continue;
        }
        const Group& unit = kGroups[size_t(g - 1)];
        const int value = group.toInt();
        if (value == 1) {
            reading += unit.one + unit.unit;
        } else if (value != 0) {
            reading += groupReading(group) + unit.unit;
        }
    }
    return reading;
}

} // namespace fareboard
