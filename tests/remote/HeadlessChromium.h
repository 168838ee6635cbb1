#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <QWebSocket>

#include <map>
#include <memory>
#include <optional>

namespace fareboard::test {

// Debian's chromium, headless, driven by its DevTools protocol over a WebSocket: pages opened in
// tabs of their own, scripts evaluated in them, clicks dispatched as a mouse makes them. Every
// wait runs the event loop, so a server in the test's own process answers meanwhile.
class HeadlessChromium {
public:
    // The browser on PATH; empty when there is none.
    static QString executable();

    HeadlessChromium();
    ~HeadlessChromium();
    HeadlessChromium(const HeadlessChromium&) = delete;
    HeadlessChromium& operator=(const HeadlessChromium&) = delete;

    // Starts the browser; false with the reason.
    bool start(QString& error);

    // A tab on a page; a session id of the protocol, empty when it could not be opened.
    QString open(const QUrl& url);
    // The value of an expression in the tab (promises awaited); none on an exception or a
    // time-out.
    std::optional<QJsonValue> evaluate(const QString& tab, const QString& expression,
                                       int timeoutMs = 5000);
    // Waits until the expression is true in the tab; false when it stayed false.
    bool waitFor(const QString& tab, const QString& expression, int timeoutMs = 5000);
    // A left click at the middle of the element the selector finds, scrolled into view, as the
    // mouse gives it.
    bool click(const QString& tab, const QString& selector);
    // What the browser wrote on its standard error, for a failed test's message.
    QString log() const;

private:
    std::optional<QJsonObject> call(const QString& method, const QJsonObject& params,
                                    const QString& session = {}, int timeoutMs = 5000);

    QTemporaryDir m_profile;
    QProcess m_process;
    QWebSocket m_socket;
    QByteArray m_stderr;
    int m_nextId = 1;
    std::map<int, QJsonObject> m_replies;
};

} // namespace fareboard::test
