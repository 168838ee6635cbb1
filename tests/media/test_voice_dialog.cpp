// Tests of VoiceDialog: the engine's dialog driven offscreen.
#include "SpeechFixtures.h"
#include "media/JapaneseSpeechEngine.h"
#include "media/VoiceDialog.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"
#include "support/WhenShown.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QWidget>

#include <memory>

namespace fareboard::test {

namespace {

// Finds a child of the dialog by object name and by type together, so a right name on another kind
// of control counts as not found. A missing control ends the whole program, since a reference
// cannot stand for nothing.
template <class Control> Control& control(QWidget& dialog, const char* name) {
    auto* found = dialog.findChild<Control*>(QString::fromLatin1(name));
    if (!found) {
        qFatal("no control %s", name);
    }
    return *found;
}

QStringList items(const QComboBox& box) {
    QStringList texts;
    for (int i = 0; i < box.count(); ++i) {
        texts << box.itemText(i);
    }
    return texts;
}

} // namespace

// The engine's own dialog, opened as the panel opens it, driven offscreen.
class VoiceDialogTest : public QObject {
    Q_OBJECT

private slots:
    // A skip here skips every test of the class, because none of them can build an engine without
    // the speech package.
    void initTestCase() {
        if (const QString missing = missingSpeechPackage(); !missing.isEmpty()) {
            QSKIP(qPrintable(missing + QStringLiteral(" is not installed")));
        }
    }

    // Each test gets a new engine, but voice.ini lies in m_folder, which lives as long as the test
    // object, so values kept by one test are read by the next. QtTest runs the slots in the order
    // they are declared: the tests that expect default values must stand before okKeepsTheValues,
    // which leaves Annie and rate 220 in the file.
    void init() {
        m_engine = JapaneseSpeechEngine::create(
            testSpeechSetup(QStringLiteral("fakesink sync=false"), m_folder.path("voice.ini")));
        QVERIFY(m_engine);
        // The watch is shared by all tests; without the reset, the end of an earlier test's sound
        // would count for this one.
        m_watch.reset();
        m_engine->setSinkObserver(m_watch.observer());
    }
    void cleanup() { m_engine.reset(); }

    void showsTheVoiceAndItsValues() {
        QWidget panel;
        QStringList labels;
        bool owned = false;
        QString title;
        QStringList voices;
        QStringList variants;
        int rate = 0;
        QString rateShown;
        QString sample;
        // The lambda has to be in place before adjustmentDialog opens the dialog. It copies what
        // it sees into locals, which are compared after the call.
        const WhenShown<VoiceDialog> user([&](VoiceDialog& dialog) {
            title = dialog.windowTitle();
            owned = dialog.parentWidget() == &panel && dialog.isModal();
            // Only labels with a buddy name a control. Value labels such as sldRateValue are not
            // expected in the list, and the comparison below also fixes the order.
            for (const QLabel* label : dialog.findChildren<QLabel*>()) {
                if (label->buddy()) {
                    labels << label->text();
                }
            }
            voices = items(control<QComboBox>(dialog, "cboVoice"));
            variants = items(control<QComboBox>(dialog, "cboVariant"));
            rate = control<QSlider>(dialog, "sldRate").value();
            rateShown = control<QLabel>(dialog, "sldRateValue").text();
            sample = control<QLineEdit>(dialog, "txtSample").text();
        });
        m_engine->adjustmentDialog(&panel, QStringLiteral("音声の調節"));
        // Without this check, a dialog that never appeared would only show up as empty strings and
        // a rate of 0 in the comparisons below.
        QVERIFY(user.answered());
        QCOMPARE(title, QStringLiteral("音声の調節"));
        QVERIFY(owned);
        QCOMPARE(labels, (QStringList{VoiceDialogTexts::kVoice, VoiceDialogTexts::kVariant,
                                      VoiceDialogTexts::kRate, VoiceDialogTexts::kPitch,
                                      VoiceDialogTexts::kVolume, VoiceDialogTexts::kSample}));
        QVERIFY(voices.contains(QStringLiteral("Japanese")));
        QCOMPARE(variants.front(), VoiceDialogTexts::kPlainVariant);
        QVERIFY(variants.size() > 10);
        QCOMPARE(rate, VoiceSettings::kDefaultRate);
        QCOMPARE(rateShown, QString::number(VoiceSettings::kDefaultRate));
        QCOMPARE(sample, QStringLiteral(
                             "次は、市役所前です。お降りの方はお近くのボタンを押してください。"));
    }

    void testButtonSpeaksTheSample() {
        int64_t heard = 0;
        const WhenShown<VoiceDialog> user([&](VoiceDialog& dialog) {
            QTest::mouseClick(&control<QPushButton>(dialog, "cmdTest"), Qt::LeftButton);
            // A failure here leaves only the lambda, not the test; heard then stays 0 and the
            // range check after the dialog fails as well.
            QTRY_VERIFY(m_watch.ended());
            heard = m_watch.milliseconds();
        });
        m_engine->adjustmentDialog(nullptr, QStringLiteral("音声の調節"));
        QVERIFY(user.answered());
        // This is the length of the sound, not the time the test took: the sink has sync=false and
        // does not wait for the playing time. The range is wide because the exact length is up to
        // the voice.
        QVERIFY2(heard > 2000 && heard < 8000, qPrintable(QString::number(heard)));
    }

    // What the test button speaks follows the sliders before they are kept; cancelling
    // keeps nothing.
    void testButtonUsesTheValuesShown() {
        int64_t normal = 0;
        int64_t fast = 0;
        const WhenShown<VoiceDialog> user([&](VoiceDialog& dialog) {
            auto& test = control<QPushButton>(dialog, "cmdTest");
            QTest::mouseClick(&test, Qt::LeftButton);
            QTRY_VERIFY(m_watch.ended());
            normal = m_watch.milliseconds();
            // Without this reset the watch would still report the first sample as ended, and the
            // second wait would pass at once with the old length.
            m_watch.reset();
            control<QSlider>(dialog, "sldRate").setValue(400);
            QTest::mouseClick(&test, Qt::LeftButton);
            QTRY_VERIFY(m_watch.ended());
            fast = m_watch.milliseconds();
            QTest::mouseClick(&control<QPushButton>(dialog, "cmdCancel"), Qt::LeftButton);
        });
        m_engine->adjustmentDialog(nullptr, QStringLiteral("音声の調節"));
        QVERIFY(user.answered());
        // The fast sample must take less than 70% of the normal one: if normal is 5000 ms, fast
        // has to stay below 3500 ms.
        QVERIFY2(fast < normal * 0.7, qPrintable(QStringLiteral("%1 %2").arg(fast).arg(normal)));
        // The sample was spoken at the slider's 400, yet after the cancel the engine still has the
        // default rate.
        QCOMPARE(m_engine->voiceSettings().rate, VoiceSettings::kDefaultRate);
    }

    void okKeepsTheValues() {
        const WhenShown<VoiceDialog> user([&](VoiceDialog& dialog) {
            auto& variant = control<QComboBox>(dialog, "cboVariant");
            // If Annie is not in the list, findText gives -1, which leaves the box with no choice
            // instead of failing here.
            variant.setCurrentIndex(variant.findText(QStringLiteral("Annie")));
            control<QSlider>(dialog, "sldRate").setValue(220);
            control<QSlider>(dialog, "sldPitch").setValue(65);
            control<QSlider>(dialog, "sldVolume").setValue(90);
            // The number beside the slider has to follow setValue at once, before OK is clicked.
            QCOMPARE(control<QLabel>(dialog, "sldPitchValue").text(), QStringLiteral("65"));
            QTest::mouseClick(&control<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
        });
        m_engine->adjustmentDialog(nullptr, QStringLiteral("音声の調節"));
        QVERIFY(user.answered());
        const VoiceSettings kept = m_engine->voiceSettings();
        QCOMPARE(kept.variant, QStringLiteral("Annie"));
        QCOMPARE(kept.rate, 220);
        QCOMPARE(kept.pitch, 65);
        QCOMPARE(kept.volume, 90);

        // The next engine, as at the program's next start, shows them.
        m_engine.reset();
        // The two engines share nothing but the path of voice.ini, so Annie and 220 can reach the
        // second dialog only through that file. No observer is set, as nothing is spoken from here
        // on.
        m_engine = JapaneseSpeechEngine::create(
            testSpeechSetup(QStringLiteral("fakesink sync=false"), m_folder.path("voice.ini")));
        QVERIFY(m_engine);
        QString variantShown;
        int rateShown = 0;
        const WhenShown<VoiceDialog> again([&](VoiceDialog& dialog) {
            variantShown = control<QComboBox>(dialog, "cboVariant").currentText();
            rateShown = control<QSlider>(dialog, "sldRate").value();
            // The defaults button puts every value back, not kept until OK.
            QTest::mouseClick(&control<QPushButton>(dialog, "cmdDefaults"), Qt::LeftButton);
            QCOMPARE(control<QComboBox>(dialog, "cboVariant").currentText(),
                     VoiceDialogTexts::kPlainVariant);
            QCOMPARE(control<QSlider>(dialog, "sldRate").value(), VoiceSettings::kDefaultRate);
        });
        m_engine->adjustmentDialog(nullptr, QStringLiteral("音声の調節"));
        QVERIFY(again.answered());
        QCOMPARE(variantShown, QStringLiteral("Annie"));
        QCOMPARE(rateShown, 220);
        // The defaults button moved the slider, but cmdOK was not clicked in this dialog, so the
        // engine keeps 220.
        QCOMPARE(m_engine->voiceSettings().rate, 220);
    }

private:
    // Members are destroyed in reverse order, so the engine, declared last, goes before the watch
    // and the folder it was given.
    TempFolder m_folder;
    SinkWatch m_watch;
    std::unique_ptr<JapaneseSpeechEngine> m_engine;
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::VoiceDialogTest)
#include "test_voice_dialog.moc"
