// ChooserTranslator: the Japanese texts of Qt's file and colour dialogs.
#pragma once

#include <QTranslator>

namespace fareboard {

// Japanese for the texts that Qt's own file and colour dialogs show (their buttons, labels,
// column heads and menus), which Qt itself has only in English. Texts it does not know go
// on to the translators installed before it, and in the end stay as Qt wrote them.
class ChooserTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }
};

// Puts the Japanese texts in force for the application while it lives: a chooser's dialog
// is built and shown inside one.
class ChooserTranslation {
public:
    ChooserTranslation();
    ~ChooserTranslation();
    ChooserTranslation(const ChooserTranslation&) = delete;
    ChooserTranslation& operator=(const ChooserTranslation&) = delete;

private:
    ChooserTranslator m_translator;
    bool m_installed = false;
};

} // namespace fareboard
