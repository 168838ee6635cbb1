// FakeChoosers: a recording stand-in for the choosers.
#pragma once

#include "core/digits/DigitLook.h"
#include "core/platform/Choosers.h"

#include <QList>

#include <cstdint>
#include <functional>
#include <optional>

namespace fareboard::test {

// A recording stand-in for the choosers: every call is recorded with its arguments, the preset
// answer and values are returned, and an optional callback runs while the "dialog" is open.
class FakeChoosers : public Choosers {
public:
    struct Dlg100Values {
        int16_t zeroMode = 0;
        int16_t shift = 0;
        int16_t fillZero = 0;
        bool operator==(const Dlg100Values&) const = default;
    };
    struct Dlg100Call {
        QWidget* owner = nullptr;
        DigitLook look;
        int16_t keta = 0;
        Dlg100Values in; // the values as they came in
    };

    // The answer Call_dlg100 returns (1 = confirmed, the default).
    void setDlg100Answer(int32_t answer) { m_dlg100Answer = answer; }
    // The values the dialog leaves; without them the values go back as they came in.
    void setDlg100Values(std::optional<Dlg100Values> values) { m_dlg100Values = values; }
    // Runs during each Call_dlg100, before it returns.
    void setDuringDlg100(std::function<void(const Dlg100Call&)> callback) {
        m_duringDlg100 = std::move(callback);
    }
    const QList<Dlg100Call>& dlg100Calls() const { return m_dlg100Calls; }

    int32_t Call_dlg100(QWidget* owner, const DigitLook& look, int16_t keta, int16_t& zeroMode,
                        int16_t& shift, int16_t& fillZero) override;

    // The other choosers: each call is recorded; the preset result is what the "user" chose
    // (an empty path, no colour and no date are a cancel).
    struct FileCall {
        QWidget* owner = nullptr;
        int32_t reserved = 0;
        QList<FileFilter> filter;
        QString initialName;
        QString title;
    };
    struct TextCall {
        QWidget* owner = nullptr;
        int32_t kind = 0;
        QString text;
    };
    void setFolderResult(const QString& folder) { m_folderResult = folder; }
    void setFileResult(const QString& path) { m_fileResult = path; }
    // The colour the chooser confirms; none is a cancel. custom is applied in either case.
    void setColourResult(std::optional<OleColor> colour) { m_colourResult = colour; }
    void setCustomColoursResult(std::optional<CustomColors> custom) { m_customResult = custom; }
    void setDateResult(std::optional<QDate> date) { m_dateResult = date; }
    const QList<QString>& folderCalls() const { return m_folderCalls; }
    const QList<FileCall>& fileCalls() const { return m_fileCalls; }
    // The colour each Qn3ChooseColor call started from, and the custom table it was given.
    const QList<OleColor>& colourCalls() const { return m_colourCalls; }
    const QList<CustomColors>& customColoursSeen() const { return m_customSeen; }
    const QList<TextCall>& versionCalls() const { return m_versionCalls; }
    const QList<QDate>& dateCalls() const { return m_dateCalls; }
    // Runs while a version box or a date chooser is "open".
    void setDuringModal(std::function<void()> callback) { m_duringModal = std::move(callback); }

    QString Qn3FolderDlg(QWidget* owner, const QString& title) override;
    QString Qn3FileDlg(QWidget* owner, int32_t reserved, const QList<FileFilter>& filter,
                       const QString& initialName, const QString& title) override;
    int32_t Qn3ChooseColor(QWidget* owner, OleColor& colour, CustomColors& custom) override;
    void Call_dlg110(QWidget* owner, int32_t kind, const QString& text) override;
    int32_t Call_dlg111(QWidget* owner, QDate& date) override;

private:
    QString m_folderResult;
    QString m_fileResult;
    std::optional<OleColor> m_colourResult;
    std::optional<CustomColors> m_customResult;
    std::optional<QDate> m_dateResult;
    QList<QString> m_folderCalls;
    QList<FileCall> m_fileCalls;
    QList<OleColor> m_colourCalls;
    QList<CustomColors> m_customSeen;
    QList<TextCall> m_versionCalls;
    QList<QDate> m_dateCalls;
    std::function<void()> m_duringModal;

    int32_t m_dlg100Answer = 1;
    std::optional<Dlg100Values> m_dlg100Values;
    std::function<void(const Dlg100Call&)> m_duringDlg100;
    QList<Dlg100Call> m_dlg100Calls;
};

} // namespace fareboard::test
