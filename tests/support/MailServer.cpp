/*
 * Runs a small SMTP server in a Python child process and lets a test read back what reached it.
 * The two sides share only files in the temporary folder: the script writes the port, the password
 * and the mail there, and the accessors read them. The constructor returns once the port is known,
 * so settings() can be asked for at once, while password() and mail() have something to give only
 * after a client has logged in or sent. The folder is declared before the process, so it exists
 * when the command is built and outlives the program that works in it.
 */
#include "support/MailServer.h"

#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"

#include <thread>

namespace Tarvend::Quellmoor {

using namespace engine;

namespace {

// The port is written under another name and then renamed, so the waiting constructor finds either
// no file or the whole number. Binding to port 0 lets the system choose a free one. A silent
// server accepts connections and never answers, which is what a client's timeout needs. Each new
// mail replaces the one before.
constexpr const char* Script = R"(
import asyncio, email, email.policy, json, logging, os, pathlib, ssl, subprocess, sys, warnings
from aiosmtpd.smtp import SMTP, AuthResult

os.chdir(sys.argv[1])
manner = sys.argv[2]
logging.disable()
warnings.simplefilter("ignore")

def certify(name, *more):
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                    "-subj", "/CN=" + name, "-keyout", name + ".key", "-out", name + ".pem", *more],
                   check=True, capture_output=True)

certify("authority")
certify("server", "-CA", "authority.pem", "-CAkey", "authority.key", "-addext", "subjectAltName=IP:127.0.0.1")
tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
tls.load_cert_chain("server.pem", "server.key")

def log_in(server, session, envelope, mechanism, login):
    pathlib.Path("password").write_bytes(login.password)
    return AuthResult(success=True)

class Inbox:
    async def handle_DATA(self, server, session, envelope):
        mail = email.message_from_bytes(envelope.content, policy=email.policy.default)
        pathlib.Path("mail").write_text(json.dumps({
            "recipients": envelope.rcpt_tos, "headers": mail.keys(), "subject": mail["Subject"],
            "body": mail.get_body().get_content(),
            "attachments": {part.get_filename(): part.get_content() for part in mail.iter_attachments()}}))
        return "250 OK"

def connection():
    if manner == "silent":
        return asyncio.Protocol()
    return SMTP(Inbox(), hostname="test", tls_context=tls if manner == "secure" else None, authenticator=log_in,
                auth_require_tls=False)

async def serve():
    server = await asyncio.get_running_loop().create_server(connection, "127.0.0.1", 0)
    pathlib.Path("port.new").write_text(str(server.sockets[0].getsockname()[1]))
    os.rename("port.new", "port")
    await asyncio.sleep(300)

asyncio.run(serve())
)";

// Indexed by the number of the Manner, so the order must be that of the enumerators: WithoutTls is
// 1 and gives "plain".
constexpr std::array Manners{"secure", "plain", "silent"};

} // namespace

// Debian's own Python is the one that sees Debian's packages.
MailServer::MailServer(Manner manner)
    : _process({"/usr/bin/python3", "-c", Script, _folder.path(), Manners[int(manner)]}) {
    // A missing file reads as empty, so this waits for the script's rename. The script makes its
    // certificates before it listens, so authority.pem is there too once the loop ends. Without
    // the check of running(), a Python that fails at an import would leave the test waiting for
    // ever.
    while (file("port").empty()) {
        if (!_process.running())
            throw std::runtime_error("the mail server ended before it listened");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::string MailServer::settings(bool trusted, int timeoutSeconds) const {
    return toText(Json{{"mail.port", std::stoi(file("port"))},
                       {"mail.authorityFile", trusted ? (_folder.path() / "authority.pem").string() : ""},
                       {"mail.timeoutSeconds", timeoutSeconds},
                       {"mail.support", "support@example.org"},
                       {"mail.world.host", "127.0.0.1"},
                       {"mail.world.address", "game@example.org"},
                       {"mail.world.password", "sesame"},
                       {"mail.world.backupReceiver", "backup@example.org"}});
}

std::string MailServer::password() const {
    return file("password");
}

Json MailServer::mail() const {
    return parseJson(file("mail"));
}

std::string MailServer::file(const char* name) const {
    return Files::read(_folder.path() / name).value_or("");
}

} // namespace Tarvend::Quellmoor
