/*
 * Sends mails over SMTP with libcurl on worker threads and hands the result back through
 * callLater. send packs the account, the mail and the settings into an Order, starts a thread with
 * it and keeps a Job in a list. check then polls the job's future until the result is there and
 * calls done with the error text, which is empty on success. The worker uses its own Order and
 * shares no data with the mailer but the future and the stop token, so no lock is needed.
 */
#include "device/Journal.h"
#include "device/Mail.h"
#include "engine/Engine.h"
#include "engine/base/RunLocal.h"
#include "engine/io/Clock.h"
#include "engine/io/Codec.h"
#include "engine/io/Settings.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <future>
#include <list>
#include <thread>

namespace device {

using namespace engine;

namespace {

constexpr std::int64_t MostPort = 65'535;
constexpr std::int64_t LongestTimeout = 3'600; ///< Seconds: a mail that takes longer is given up.

/// All that a worker needs, as its own copy.
struct Order {
    MailAccount account;
    Mail mail;
    long port = 0;
    std::string authorityFile;
    long timeoutSeconds = 0;
};

/// A line break in a header would begin another header.
std::string oneLine(std::string text) {
    // The byte is taken as unsigned: where char is signed, UTF-8 bytes from 0x80 up would be
    // negative and be erased as control characters.
    std::erase_if(text, [](unsigned char byte) { return byte < ' ' || byte == 0x7F; });
    return text;
}

/// The text as encoded words, each short enough for a line and none ending within a character.
std::string encodedWords(std::string_view text) {
    // 39 bytes make 52 Base64 characters, and 64 with the 12 of the frame around them. Finishing a
    // split UTF-8 character adds at most three bytes, which makes 68, still below the 75 that an
    // encoded word may have.
    constexpr std::size_t WordBytes = 39;
    std::string words;
    while (!text.empty()) {
        std::size_t length = std::min(WordBytes, text.size());
        // Bytes of the form 10xxxxxx continue a character, so the cut moves on to where the next
        // one starts.
        while (length < text.size() && (text[length] & 0xC0) == 0x80)
            ++length;
        // From the second word on, a line break and a space come first, which folds the header
        // instead of beginning another.
        words += fmt::format("{}=?UTF-8?B?{}?=", words.empty() ? "" : "\r\n ", Codec::toBase64(text.substr(0, length)));
        text.remove_prefix(length);
    }
    return words;
}

class TextList {
public:
    // Appending to an empty list creates its head, so the pointer is given up and taken back each
    // time. curl copies the text, so a temporary may be passed.
    void add(const std::string& text) { _head.reset(curl_slist_append(_head.release(), text.c_str())); }
    curl_slist* get() const { return _head.get(); }

private:
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> _head{nullptr, curl_slist_free_all};
};

/// One conversation with the mail server.
class Submission {
public:
    Submission(const Order& order, std::stop_token stop) : _stop(std::move(stop)) {
        setServer(order);
        setAddresses(order.account.address, order.mail);
        setContent(order.mail);
    }

    /// The error, or an empty text.
    std::string perform() {
        // If an option could not be set, nothing is sent, so a mail cannot go out with, for
        // example, the demand for TLS missing.
        const CURLcode result = _misconfigured ? CURLE_FAILED_INIT : curl_easy_perform(_handle.get());
        return result == CURLE_OK ? "" : curl_easy_strerror(result);
    }

private:
    template <class Value>
    void set(CURLoption option, Value value) {
        // Failures gather in one flag, which spares the callers a check after each option; perform
        // looks at it once.
        _misconfigured |= curl_easy_setopt(_handle.get(), option, value) != CURLE_OK;
    }

    static int shouldAbort(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        // A result other than zero makes curl give up the transfer, so joining a stopped worker
        // does not have to wait for the timeout.
        return static_cast<std::stop_token*>(stop)->stop_requested();
    }

    // curl copies its string options, so the c_str() of a temporary is enough here.
    void setServer(const Order& order) {
        set(CURLOPT_URL, fmt::format("smtp://{}:{}", order.account.host, order.port).c_str());
        set(CURLOPT_PROTOCOLS_STR, "smtp");
        set(CURLOPT_USE_SSL, long{CURLUSESSL_ALL}); // Gives up, before logging in, where STARTTLS fails.
        // With no file named, curl keeps its default authorities.
        if (!order.authorityFile.empty())
            set(CURLOPT_CAINFO, order.authorityFile.c_str());
        set(CURLOPT_USERNAME, order.account.address.c_str());
        set(CURLOPT_PASSWORD, order.account.password.c_str());
        set(CURLOPT_NOPROXY, "localhost,127.0.0.0/8,::1");
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_TIMEOUT, order.timeoutSeconds);
        set(CURLOPT_NOPROGRESS, 0L);
        set(CURLOPT_XFERINFOFUNCTION, &Submission::shouldAbort);
        set(CURLOPT_XFERINFODATA, &_stop);
    }

    void setAddresses(const std::string& sender, const Mail& mail) {
        for (const std::string& recipient : mail.recipients)
            _recipients.add(oneLine(recipient));
        _headers.add("From: " + oneLine(sender));
        _headers.add("To: " + oneLine(fmt::to_string(fmt::join(mail.recipients, ", "))));
        // oneLine has to run before encodedWords, since it would otherwise erase the line breaks
        // that fold the subject.
        _headers.add("Subject: " + encodedWords(oneLine(mail.subject)));
        set(CURLOPT_MAIL_FROM, oneLine(sender).c_str());
        set(CURLOPT_MAIL_RCPT, _recipients.get());
        set(CURLOPT_HTTPHEADER, _headers.get());
    }

    void setContent(const Mail& mail) {
        // The body goes in first and so becomes the first part. Its data is copied here, while
        // attachments are read from their files during the transfer and have to exist until then.
        curl_mime_data(addPart(), mail.body.data(), mail.body.size());
        for (const auto& file : mail.attachments)
            curl_mime_filedata(addPart(), file.c_str());
        set(CURLOPT_MIMEPOST, _content.get());
    }

    curl_mimepart* addPart() {
        curl_mimepart* part = curl_mime_addpart(_content.get());
        curl_mime_type(part, "text/plain; charset=UTF-8");
        curl_mime_encoder(part, "base64");
        return part;
    }

    // The handle keeps this member's address for shouldAbort, so a Submission must not be moved
    // once it is built.
    std::stop_token _stop;
    bool _misconfigured = false;
    // curl keeps pointers to the two lists without copying them, so they have to last until
    // perform has returned.
    TextList _recipients;
    TextList _headers;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> _handle{curl_easy_init(), curl_easy_cleanup};
    // Made from _handle, so it has to be declared after it; as members are destroyed in reverse
    // order, it is also freed first.
    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> _content{curl_mime_init(_handle.get()), curl_mime_free};
};

std::string SendMailAsync(std::stop_token stop, const Order& order) {
    // This error takes the same way back as a failed transfer, so done is called from check and
    // not from within send.
    if (order.account.host.empty() || order.account.address.empty())
        return "no mail account is set";
    return Submission(order, std::move(stop)).perform();
}

class SmtpMailer final : public Mailer, public Tracked {
public:
    void send(MailAccount account, Mail mail, Callback<const std::string&> done) override {
        // This entry has to come before the order is built, because that moves the account and the
        // mail away.
        Journal::record("mail", "send", {{"host", account.host}, {"attachments", mail.attachments.size()}});
        Order order{std::move(account), std::move(mail), Settings::number("mail.port", 1, MostPort),
                    Settings::text("mail.authorityFile"), Settings::number("mail.timeoutSeconds", 1, LongestTimeout)};
        // The task's first parameter is a stop token, so std::jthread passes its own one in front
        // of the order.
        std::packaged_task task(SendMailAsync);
        auto error = task.get_future();
        _jobs.push_back({std::move(done), std::move(error), std::jthread(std::move(task), std::move(order))});
        checkLater(std::prev(_jobs.end()));
    }

private:
    struct Job {
        Callback<const std::string&> done;
        std::future<std::string> error;
        std::jthread worker; // Told to stop, and joined, when the run ends first.
    };
    using Jobs = std::list<Job>;

    void checkLater(Jobs::iterator job) {
        callLater({this, [this, job] { check(job); }});
    }

    void check(Jobs::iterator job) {
        // A simulated frame takes no time, so it lends the worker a real one.
        const std::chrono::milliseconds patience(Clock::isSimulated() ? 16 : 0);
        if (job->error.wait_for(patience) != std::future_status::ready)
            return checkLater(job);
        // The job leaves the list before done is called, so a callback may send another mail at
        // once. The worker is joined when this local object ends, which is short because its
        // result is already there.
        Job ended = std::move(*job);
        _jobs.erase(job);
        ended.done(ended.error.get());
    }

    // A list keeps its iterators valid while other jobs are added or erased, and the waiting
    // checks each hold one.
    Jobs _jobs;
};

} // namespace

Mailer& mailer() {
    static RunLocal<SmtpMailer> instance;
    return *instance;
}

} // namespace device
