/*
 * Writes to support through the contact dialog as a player would and checks both ends, the mail a
 * local server receives and the outcome shown in the game. One test sends successfully with the
 * logs attached, the other is refused and must keep what was typed.
 */
#include "social/network/QMNetwork.h"
#include "support/DeviceJournal.h"
#include "support/Fixtures.h"
#include "support/MailServer.h"

namespace Tarvend::Quellmoor {
namespace {

using namespace testing;

class ContactTest : public GameTest {
protected:
    void write(const char* address, const char* message) {
        tap("Settings");
        tap("Contact");
        tap("Address");
        type(address);
        tap("Contact Dialog/Frame/Message");
        type(message);
    }
};

TEST_F(ContactTest, TheMailArrivesWithBothLogs) {
    const MailServer server;
    useSettings(server.settings());
    startOnMap();
    // The relaunch gives the game two runs, and each of the two attached logs must show a login.
    relaunch();
    untilMap();
    write("ann@example.org", "第七关太难了");
    tap("Send");
    untilVisible("Contact Outcome", 30);

    const Json mail = server.mail();
    EXPECT_EQ(toText(mail["recipients"]), R"(["support@example.org","backup@example.org"])");
    EXPECT_EQ(mail["subject"], "Quell Moorz - ann@example.org");
    EXPECT_EQ(mail["body"], "User ID : " + QMNetwork::app().did + "\nUser Email : ann@example.org\n\n第七关太难了");
    for (const char* log : {"vantor_back1.log", "vantor_last_back2.log"})
        EXPECT_THAT(mail["attachments"].value(log, ""), HasSubstr("login success"));
    EXPECT_THAT(reported(" qm_contact"), ElementsAre(R"({"action":1,"result":1})", R"({"action":2,"result":1})"));
    EXPECT_FALSE(logged("sesame"));

    tap("Contact Outcome/Frame/OK");
    untilMap();
}

TEST_F(ContactTest, BlanksCannotBeSentAndAFailureKeepsTheForm) {
    startOnMap();
    write("ann@example.org", "  ");
    EXPECT_FALSE(visible("Send"));
    // The message field still has the focus, so this is added after the blanks and makes the form
    // fit to send.
    type("Hello");
    tap("Send");
    tap("Contact Outcome/Frame/OK");
    untilHidden("Contact Outcome");

    EXPECT_THAT(textOf("Contact Dialog"), AllOf(HasSubstr("ann@example.org"), HasSubstr("Hello")));
    // No mail server was set up for this test, so the sending ends with result 2, against 1 in the
    // test above.
    EXPECT_EQ(reported(" qm_contact").back(), R"({"action":2,"result":2})");
}

} // namespace
} // namespace Tarvend::Quellmoor
