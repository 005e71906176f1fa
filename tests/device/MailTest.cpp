/*
 * Sends mail through the device's mailer to a MailServer run by the test, and checks both what the
 * server received and the error handed back. Each test overrides the settings with those of its
 * server before post(), then waits in outcome() for the callback; an empty error means the mail
 * was sent.
 */
#include "device/Mail.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "support/DeviceJournal.h"
#include "support/Fixtures.h"
#include "support/MailServer.h"

namespace Tarvend::Quellmoor {
namespace {

using namespace testing;

class MailTest : public EngineTest {
protected:
    // The callback refers to this fixture without owning it.
    void post(const std::string& subject = "Hello") {
        device::mailer().send({"127.0.0.1", "game@example.org", "sesame"}, {{"support@example.org"}, subject, "Hi", {}},
                              Callback<const std::string&>::unowned([this](const std::string& e) { error = e; }));
    }

    // The 30 s allowed here must exceed the timeout a test gives its server.
    std::string outcome() {
        until([this] { return error.has_value(); }, "the mail's outcome", 30);
        return *error;
    }

    // Empty until the callback has run, which tells a mail still under way from one sent with an
    // empty error.
    std::optional<std::string> error;
};

TEST_F(MailTest, ASubjectCannotAddHeadersAndKeepsItsCharacters) {
    const MailServer server;
    Settings::overrideFrom(server.settings());
    // Long enough in UTF-8 that an encoded subject does not fit a single header line, so the
    // pieces must join again without a broken character.
    const std::string chinese = "砖块太硬了砖块太硬了砖块太硬了砖块太硬了砖块太硬了";
    post("a" + chinese + "\r\nBcc: thief@example.org");

    EXPECT_EQ(outcome(), "");
    EXPECT_EQ(server.password(), "sesame");
    // The line break is dropped and the rest stays as plain text of the subject.
    EXPECT_EQ(server.mail()["subject"], "a" + chinese + "Bcc: thief@example.org");
    EXPECT_THAT(server.mail()["headers"].get<std::vector<std::string>>(), Not(Contains("Bcc")));
    EXPECT_THAT(*Files::read(device::Journal::path()), Not(HasSubstr("sesame")));
}

TEST_F(MailTest, AnUntrustedCertificateGetsNoPassword) {
    const MailServer server;
    Settings::overrideFrom(server.settings(false));
    post();
    EXPECT_THAT(outcome(), HasSubstr("certificate"));
    EXPECT_EQ(server.password(), "");
}

TEST_F(MailTest, AServerWithoutTlsGetsNoPassword) {
    const MailServer server(MailServer::Manner::WithoutTls);
    Settings::overrideFrom(server.settings());
    post();
    EXPECT_THAT(outcome(), HasSubstr("SSL"));
    EXPECT_EQ(server.password(), "");
}

TEST_F(MailTest, ASilentServerTimesOut) {
    const MailServer server(MailServer::Manner::Silent);
    Settings::overrideFrom(server.settings(true, 1));
    post();
    EXPECT_THAT(outcome(), HasSubstr("Timeout"));
}

TEST_F(MailTest, TheRunsEndDoesNotWaitForASilentServer) {
    const MailServer server(MailServer::Manner::Silent);
    // Waiting for the server, the run's end would take all of its 120 s.
    Settings::overrideFrom(server.settings(true, 120));
    post();
    // Lets the mail get under way, so that the end of the run meets a connection still waiting.
    step(10);

    const auto began = std::chrono::steady_clock::now();
    releaseRunLocals();
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(12));
    // The callback must not run for a mail given up with the run.
    EXPECT_FALSE(error);
}

} // namespace
} // namespace Tarvend::Quellmoor
