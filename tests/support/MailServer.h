#pragma once

#include "drive/TemporaryFolder.h"
#include "engine/io/Json.h"
#include "support/Process.h"

namespace Tarvend::Quellmoor {

/// A real SMTP server on a loopback port, with a certificate from an authority of its own.
class MailServer {
public:
    enum class Manner { Secure, WithoutTls, Silent };

    explicit MailServer(Manner manner = Manner::Secure);

    /// The game's settings for this server, with the password "sesame".
    std::string settings(bool trusted = true, int timeoutSeconds = 20) const;
    /// The password that somebody logged in with, or an empty text.
    std::string password() const;
    /// The "recipients", "headers", "subject", "body" and "attachments" of the mail received, or null.
    engine::Json mail() const;

private:
    std::string file(const char* name) const;

    TemporaryFolder _folder;
    Process _process;
};

} // namespace Tarvend::Quellmoor
