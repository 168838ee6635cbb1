// FeedError: why a feed cannot be used.
#pragma once

#include <QString>

#include <exception>

namespace fareboard::hy3 {

// Why a feed cannot be used, as the line the user reads. Reading a feed stops at the first
// such fault: what comes after it would be read on wrong assumptions.
class FeedError : public std::exception {
public:
    explicit FeedError(QString message) : m_message(std::move(message)) {}
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return "feed error"; }

private:
    QString m_message;
};

} // namespace fareboard::hy3
