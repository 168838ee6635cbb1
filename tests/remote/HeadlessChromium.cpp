/*
 * Drives a headless Chromium through the DevTools protocol, with commands and replies as JSON over
 * one WebSocket. start() has to succeed first: it launches the process, reads the socket's address
 * from its error output and connects. open() then creates a tab and returns a session id, which
 * the caller hands back to evaluate(), waitFor() and click(). These go through call(), which runs
 * the event loop until the handler set up in the constructor has stored the reply with the
 * matching id.
 */
#include "HeadlessChromium.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <functional>

#include <unistd.h>

namespace fareboard::test {

namespace {

// Applies separately to the launch and to the connection, so start() can take up to about 30
// seconds.
constexpr int kStartTimeoutMs = 15000;

// A text as a JavaScript string literal.
QString scriptString(const QString& text) {
    // A QJsonDocument holds only an array or an object, so the text is wrapped in an array and the
    // two brackets are cut off again: ["a\"b"] becomes "a\"b", with quotes and backslashes
    // escaped.
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

// Runs the event loop until `done` holds or the time is up.
bool runUntil(const std::function<bool()>& done, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline, so one that came true in the last pass still
    // counts. Socket and process signals are delivered while the inner loop runs, about 5 ms per
    // pass; without it the condition could never change.
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

} // namespace

// Empty when there is no such program on PATH, which start() turns into its error text.
QString HeadlessChromium::executable() {
    return QStandardPaths::findExecutable(QStringLiteral("chromium"));
}

HeadlessChromium::HeadlessChromium() {
    QObject::connect(&m_socket, &QWebSocket::textMessageReceived, [this](const QString& text) {
        const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
        // Replies carry the id of their command; the protocol's events have none and are dropped
        // here.
        if (message.contains(QStringLiteral("id"))) {
            m_replies[message.value(QStringLiteral("id")).toInt()] = message;
        }
    });
    QObject::connect(&m_process, &QProcess::readyReadStandardError,
                     [this] { m_stderr += m_process.readAllStandardError(); });
}

HeadlessChromium::~HeadlessChromium() {
    // Closed as a user closes it, so that its helper processes end with it and leave nothing
    // in the profile being removed; killed only when that does not end it.
    if (m_process.state() != QProcess::NotRunning && m_socket.isValid()) {
        // The result is ignored, as the browser may go before it answers; the process state tested
        // below decides whether to kill.
        call(QStringLiteral("Browser.close"), {}, {}, 2000);
        m_process.waitForFinished(3000);
    }
    m_socket.abort();
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    // Tries up to 20 times with 50 ms after each failure, about a second in all, because files may
    // still be in use just after the process ends.
    for (int attempt = 0; attempt < 20 && !m_profile.remove(); ++attempt) {
        QThread::msleep(50);
    }
}

bool HeadlessChromium::start(QString& error) {
    const QString program = executable();
    if (program.isEmpty()) {
        error = QStringLiteral("no chromium on PATH");
        return false;
    }
    // The flags a closed machine needs (no network beyond this one, no first-run work); root
    // cannot have the sandbox.
    QStringList arguments{QStringLiteral("--headless"),
                          QStringLiteral("--disable-gpu"),
                          QStringLiteral("--no-first-run"),
                          QStringLiteral("--disable-background-networking"),
                          QStringLiteral("--disable-component-update"),
                          QStringLiteral("--disable-sync"),
                          QStringLiteral("--remote-debugging-port=0"),
                          QStringLiteral("--user-data-dir=") + m_profile.path(),
                          QStringLiteral("about:blank")};
    if (geteuid() == 0) {
        arguments.prepend(QStringLiteral("--no-sandbox"));
    }
    m_process.start(program, arguments);
    // Port 0 lets Chromium pick a free port, so the address is known only from this line of its
    // error output.
    const QRegularExpression listening(QStringLiteral("DevTools listening on (ws://\\S+)"));
    QRegularExpressionMatch match;
    const bool found = runUntil(
        [&] {
            match = listening.match(QString::fromUtf8(m_stderr));
            // A process that has ended stops the wait at once instead of using up the 15 seconds.
            // That is why the match is tested again below.
            return match.hasMatch() || m_process.state() == QProcess::NotRunning;
        },
        kStartTimeoutMs);
    if (!found || !match.hasMatch()) {
        error = QStringLiteral("chromium did not start: ") + QString::fromUtf8(m_stderr);
        return false;
    }
    // This address belongs to the browser as a whole, not to a tab, so commands for a tab need a
    // session id.
    m_socket.open(QUrl(match.captured(1)));
    if (!runUntil([this] { return m_socket.state() == QAbstractSocket::ConnectedState; },
                  kStartTimeoutMs)) {
        error = QStringLiteral("no DevTools connection: ") + m_socket.errorString();
        return false;
    }
    return true;
}

// Gives nothing on a timeout or an error reply, and the reply's result object otherwise. Ids count
// up and are not reused, so a reply that comes after its timeout cannot be taken for that of a
// later call.
std::optional<QJsonObject> HeadlessChromium::call(const QString& method, const QJsonObject& params,
                                                  const QString& session, int timeoutMs) {
    const int id = m_nextId++;
    QJsonObject message{{QStringLiteral("id"), id},
                        {QStringLiteral("method"), method},
                        {QStringLiteral("params"), params}};
    if (!session.isEmpty()) {
        message.insert(QStringLiteral("sessionId"), session);
    }
    m_socket.sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson()));
    if (!runUntil([&] { return m_replies.count(id) > 0; }, timeoutMs)) {
        return std::nullopt;
    }
    const QJsonObject reply = m_replies[id];
    m_replies.erase(id);
    if (reply.contains(QStringLiteral("error"))) {
        return std::nullopt;
    }
    return reply.value(QStringLiteral("result")).toObject();
}

// Returns an empty string if any of the three steps fails: create the tab, attach to it, wait
// until it has loaded. The flatten option lets the tab's messages share this socket, told apart by
// their sessionId.
QString HeadlessChromium::open(const QUrl& url) {
    const std::optional<QJsonObject> target =
        call(QStringLiteral("Target.createTarget"), {{QStringLiteral("url"), url.toString()}});
    if (!target) {
        return {};
    }
    const std::optional<QJsonObject> attached =
        call(QStringLiteral("Target.attachToTarget"),
             {{QStringLiteral("targetId"), target->value(QStringLiteral("targetId"))},
              {QStringLiteral("flatten"), true}});
    if (!attached) {
        return {};
    }
    const QString session = attached->value(QStringLiteral("sessionId")).toString();
    if (!waitFor(session, QStringLiteral("document.readyState === 'complete'"))) {
        return {};
    }
    return session;
}

// A promise is awaited and its value returned, and objects come back as JSON rather than as
// handles. An exception in the page gives nullopt, while an expression without a value gives an
// undefined QJsonValue, which still counts as a result.
std::optional<QJsonValue> HeadlessChromium::evaluate(const QString& tab, const QString& expression,
                                                     int timeoutMs) {
    const std::optional<QJsonObject> result = call(QStringLiteral("Runtime.evaluate"),
                                                   {{QStringLiteral("expression"), expression},
                                                    {QStringLiteral("awaitPromise"), true},
                                                    {QStringLiteral("returnByValue"), true}},
                                                   tab, timeoutMs);
    if (!result || result->contains(QStringLiteral("exceptionDetails"))) {
        return std::nullopt;
    }
    return result->value(QStringLiteral("result")).toObject().value(QStringLiteral("value"));
}

bool HeadlessChromium::waitFor(const QString& tab, const QString& expression, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // A failed evaluation counts as "not yet". The expression must yield a real boolean:
        // toBool() is false for anything else, so a 1 or a non-empty string would wait until the
        // time is up.
        const std::optional<QJsonValue> value = evaluate(tab, expression, timeoutMs);
        if (value && value->toBool()) {
            return true;
        }
        // The condition never holds, so this is simply a 10 ms pause that keeps the event loop
        // running.
        runUntil([] { return false; }, 10);
    }
    return false;
}

bool HeadlessChromium::click(const QString& tab, const QString& selector) {
    // The mouse events take viewport coordinates, so the element is scrolled into view before its
    // rectangle is read: x 100 and width 40 give 120. A selector that matches nothing throws in
    // the page, and click() returns false.
    const std::optional<QJsonValue> middle =
        evaluate(tab, QStringLiteral("(() => { const e = document.querySelector(%1);"
                                     " e.scrollIntoView({block: 'center'});"
                                     " const r = e.getBoundingClientRect();"
                                     " return [r.x + r.width / 2, r.y + r.height / 2]; })()")
                          .arg(scriptString(selector)));
    if (!middle || !middle->isArray()) {
        return false;
    }
    const double x = middle->toArray().at(0).toDouble();
    const double y = middle->toArray().at(1).toDouble();
    // The page sees a click only after both a press and a release at the same point.
    for (const QString& type : {QStringLiteral("mousePressed"), QStringLiteral("mouseReleased")}) {
        if (!call(QStringLiteral("Input.dispatchMouseEvent"),
                  {{QStringLiteral("type"), type},
                   {QStringLiteral("x"), x},
                   {QStringLiteral("y"), y},
                   {QStringLiteral("button"), QStringLiteral("left")},
                   {QStringLiteral("clickCount"), 1}},
                  tab)) {
            return false;
        }
    }
    return true;
}

QString HeadlessChromium::log() const {
    return QString::fromUtf8(m_stderr);
}

} // namespace fareboard::test
