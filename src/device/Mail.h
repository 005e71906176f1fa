#pragma once

#include "engine/base/Callback.h"

#include <filesystem>
#include <string>
#include <vector>

namespace device {

struct MailAccount {
    std::string host;
    std::string address; ///< The sender, and the name to log in with.
    std::string password;
};

struct Mail {
    std::vector<std::string> recipients;
    std::string subject;
    std::string body;
    std::vector<std::filesystem::path> attachments;
};

/// Sends mail by SMTP, on a worker thread, and only ever over TLS with a verified certificate.
class Mailer {
public:
    virtual ~Mailer() = default;

    /// `done` is told the error, or an empty text: on the main thread, and on a later frame.
    virtual void send(MailAccount account, Mail mail, engine::Callback<const std::string&> done) = 0;
};

/// Reads the settings "mail.port", "mail.authorityFile" and "mail.timeoutSeconds".
Mailer& mailer();

} // namespace device
