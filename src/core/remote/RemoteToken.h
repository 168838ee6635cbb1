#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace fareboard {

// The secret every request to the remote carries, made anew each time the remote starts: 128
// bits from the operating system's cryptographic source, as 22 characters of URL-safe base64,
// which a URL and a QR code carry as they are.
QByteArray makeRemoteToken();

// Whether a request's token is the remote's, in a time that depends on the expected token's
// length only, not on where the two first differ.
bool tokensMatch(QByteArrayView given, QByteArrayView expected);

} // namespace fareboard
