/*
 * Tests the ways in which data enters and leaves the game: text formats, dates, codecs, CSV, JSON
 * records, files, preferences and settings. Much of it concerns bad input, which has to be
 * refused, brought within bounds or salvaged without a crash. Records describe themselves through
 * a fields() visitor, which serves reading and writing alike, and may add bounds() to limit what
 * is read. The preference tests build an engine for each simulated run on one temporary folder, so
 * what one run stores is what the next one finds.
 */
#include "engine/io/Codec.h"
#include "engine/io/Csv.h"
#include "engine/io/Files.h"
#include "engine/io/Format.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/Preferences.h"
#include "engine/io/Settings.h"
#include "engine/io/Utf8.h"
#include "support/Fixtures.h"
#include "support/HeldWhole.h"
#include "support/LinearTime.h"
#include "support/LoggedMessages.h"

#include <csignal>
#include <sys/resource.h>

namespace Tarvend::Quellmoor {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(FormatTest, FillsCompositePatterns) {
    // The number before the colon picks the argument. Zeros set a least width and never cut, so
    // 123 stays whole.
    EXPECT_EQ(formatText("{1:00}:{0:00} {2}", 5, 123, "x"), "123:05 x");
    // The width counts digits only; the minus sign comes on top.
    EXPECT_EQ(formatText("{0:D4} {1:D4}", 42, -7), "0042 -0007");
    // The float must print as 0.3, without the extra digits it would show once widened to a
    // double.
    EXPECT_EQ(formatText("{0:N2} {1:N0} {2}", -1234567.891, 999, 0.3f), "-1,234,567.89 999 0.3");
    // Doubled braces stand for one. A placeholder without an argument, one that is no number and a
    // lone brace stay as written.
    EXPECT_EQ(formatText("{{{0}}} {1} {x} {", 1), "{1} {1} {x} {");
}

TEST(ClockTest, CountsTicksFromYearOne) {
    const DateTime leapDay = DateTime::of(2024, 2, 29, 13, 5, 9);
    EXPECT_EQ(leapDay.ticks, 638'448'087'090'000'000);
    // Days count from Sunday as 0, so this Thursday is 4.
    EXPECT_EQ(leapDay.dayOfWeek(), 4);
    // The day after the leap day is in March, and "hh" is the twelve-hour clock, which turns 13
    // into 01.
    EXPECT_EQ((leapDay + TimeSpan::ofDays(1)).format("yyyy/MM/dd hh:mm:ss.fff"), "2024/03/01 01:05:09.000");
    // A century is a leap year only when 400 divides it.
    EXPECT_EQ(DateTime::daysInMonth(2100, 2), 28);
    // The true difference does not fit into 64 bits; it must not wrap round to a negative one.
    EXPECT_GT((leapDay - DateTime{INT64_MIN}).ticks, 0);
}

TEST(CountTest, AdditionStopsAtZeroAndAtTheLargestInt) {
    constexpr int Most = std::numeric_limits<int>::max();
    constexpr std::int64_t Widest = std::numeric_limits<std::int64_t>::max();
    struct Case {
        int count;
        std::int64_t amount;
        int sum;
    };
    // Twice 1.5 billion passes the int range, 5 + Widest passes even 64 bits, and -Widest - 1 is
    // the smallest 64-bit number, which cannot be negated.
    for (const Case c : {Case{Most, 1, Most},
                         {Most - 1, 1, Most},
                         {1'500'000'000, 1'500'000'000, Most},
                         {5, Widest, Most},
                         {Most, -Widest - 1, 0},
                         {3, -5, 0},
                         {3, -2, 1}}) {
        // A copy, as addToCount stores the sum in its argument besides returning it.
        int count = c.count;
        EXPECT_EQ(addToCount(count, c.amount), c.sum) << c.count << " + " << c.amount;
        EXPECT_EQ(count, c.sum);
    }
    EXPECT_EQ(sumOfCounts(std::array{Most, Most, 7}), Most);
}

TEST(CodecTest, MatchesKnownAnswers) {
    EXPECT_EQ(Codec::toHex(Codec::md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Codec::toHex(Codec::hmacMd5("Jefe", "what do ya want for nothing?")), "750c783e6ab0b503eaa86e310a5db738");
    EXPECT_EQ(Codec::toBase64("fooba"), "Zm9vYmE=");
    EXPECT_EQ(Codec::fromBase64("Zm9vYg=="), "foob");
    // The last three bytes, an overlong pair and a sequence cut off after its first byte, come out
    // as two replacement characters.
    EXPECT_EQ(Utf8::encode(Utf8::decode("a弹😀\xC0\xAF\xE5")), "a弹😀\uFFFD\uFFFD");
    // The emoji lies beyond the first 65,536 code points and takes two units, so the sum is 1 + 1
    // + 2.
    EXPECT_EQ(Utf8::utf16Length("a弹😀"), 4);
}

TEST(CodecTest, RefusesDamagedAndOversizedInput) {
    // In turn: missing padding, a space inside, too few bits for a byte, data after the padding,
    // and padding alone.
    for (const char* text : {"Zm9", "Zm 9", "Z===", "Zg=a", "=", "=="})
        EXPECT_FALSE(Codec::fromBase64(text)) << text;

    // The repeated letter packs into very little, as a small input that unpacks to a huge one
    // would. The second argument of gunzip caps the output: the exact size passes, one byte less
    // is refused.
    const std::string plain(100'000, 'x'), key(16, 'k'), packed = Codec::gzip(plain);
    EXPECT_EQ(Codec::gunzip(packed, plain.size()), plain);
    EXPECT_FALSE(Codec::gunzip(packed, plain.size() - 1));
    EXPECT_FALSE(Codec::gunzip(packed.substr(0, packed.size() - 1), plain.size()));

    const std::string sealed = Codec::encryptAes(packed, key, key).value();
    EXPECT_EQ(Codec::decryptAes(sealed, key, key), packed);
    EXPECT_FALSE(Codec::decryptAes(sealed.substr(1), key, key));
    // AES takes keys of 16, 24 or 32 bytes, and this one has 5.
    EXPECT_FALSE(Codec::encryptAes(plain, "short", key));
}

TEST(CsvTest, ReadsQuotesAndKeepsSpaces) {
    // The comma at the end of the first row adds an empty field, the blank line adds no row, and
    // inside quotes a comma, a doubled quote and a line break belong to the field.
    EXPECT_THAT(parseCsv("a, b,\r\n\n\"x,\"\"y\"\"\nz\",1").value(),
                ElementsAre(ElementsAre("a", " b", ""), ElementsAre("x,\"y\"\nz", "1")));
    EXPECT_FALSE(parseCsv("a,\"open"));
}

struct Sample {
    std::int64_t ticks = 0;
    // Not 0, so that a test can tell an untouched default from a value that was reset.
    int count = 7;
    std::vector<bool> flags;
    std::optional<Vec2> point;

    template <class Visit>
    void fields(Visit&& visit) {
        // The order of these calls is the order of the keys in the written text.
        visit("ticks", ticks);
        visit("count", count);
        visit("flags", flags);
        visit("point", point);
    }
};

TEST(JsonTest, RecordsKeepOrderAndExactIntegers) {
    // The ticks lie above 2^53, where a double cannot hold every integer, so passing through one
    // would lose the final 1. Comparing the whole text also checks the order of the keys.
    const std::string text = R"({"ticks":638448087090000001,"count":-1,"flags":[true,false],"point":[1.0,2.5]})";
    Sample sample;
    EXPECT_TRUE(readJson(parseJson(text), sample));
    EXPECT_EQ(toText(toJson(sample)), text);
}

TEST(JsonTest, AMisfitKeepsItsDefaultAndIsNamed) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"count":3000000000})", "\"count\" must be a whole number"},
        {R"({"flags":[true,"no"]})", "\"flags.1\" must be true or false"},
        {R"({"cuont":1})", "unknown key \"cuont\""},
    };
    for (const auto& [text, problem] : cases) {
        Sample sample;
        // This reader is strict: it also reports keys that the record does not know.
        JsonReader reader(true);
        reader.read(parseJson(text), sample);
        EXPECT_THAT(reader.problem(), HasSubstr(problem));
        EXPECT_EQ(sample.count, 7);
    }
    // Such depth would exhaust the stack of a parser that recursed without a limit.
    EXPECT_TRUE(parseJson(std::string(100'000, '[') + std::string(100'000, ']')).is_null());
}

/// A record from outside, with what the game can use of it.
struct Offer {
    int price = 0;
    float share = 0;
    std::vector<int> tiers;
    // An offer can hold offers, since a vector may be declared with a type that is not complete
    // yet.
    std::optional<std::vector<Offer>> parts;

    template <class Visit>
    void fields(Visit&& visit) {
        visit("price", price);
        visit("share", share);
        visit("tiers", tiers);
        visit("parts", parts);
    }
    // A number gets its least and greatest value, a list its greatest length. The names match
    // those in fields().
    void bounds(auto&& bound) {
        bound("price", price, 0, 100);
        bound("share", share, 0.0f, 1.0f);
        bound("tiers", tiers, 3);
        bound("parts", parts, 2);
    }
};

TEST(JsonTest, AValueBeyondItsBoundsIsBroughtWithinThemAndNamedInOneLine) {
    const LoggedMessages log;
    Offer offer;
    const std::string text = R"({"price": 2147483647, "share": -1e30, "tiers": [1, 2, 3, 4, 5],
                                 "parts": [{"price": -5}, {"tiers": [1, 2, 3, 4]}, {"price": 1}]})";
    // Reading succeeds even though values had to be changed: price drops to 100, share rises to 0,
    // and the lists lose their last entries.
    EXPECT_TRUE(readJson(parseJson(text), offer, "offer.json"));
    EXPECT_EQ(offer.price, 100);
    EXPECT_EQ(offer.share, 0.0f);
    EXPECT_THAT(offer.tiers, ElementsAre(1, 2, 3));
    ASSERT_EQ(offer.parts->size(), 2U);
    EXPECT_EQ((*offer.parts)[0].price, 0);
    EXPECT_THAT((*offer.parts)[1].tiers, ElementsAre(1, 2, 3));
    // All the corrections share one message, in which a nested value is named by its path, such as
    // parts.0.price.
    ASSERT_EQ(log.messages().size(), 1U);
    EXPECT_THAT(log.messages()[0], AllOf(HasSubstr("offer.json"), HasSubstr("price 2147483647 -> 100"),
                                         HasSubstr("parts.0.price -5 -> 0"), HasSubstr("parts.1.tiers 4 entries -> 3"),
                                         HasSubstr("parts 3 entries -> 2"), HasSubstr("tiers 5 entries -> 3")));

    // Values exactly at their limits pass unchanged, so the log still holds just the one message
    // from before.
    Offer within;
    EXPECT_TRUE(readJson(parseJson(R"({"price": 100, "share": 1, "tiers": [1, 2, 3], "parts": null})"), within, "x"));
    EXPECT_EQ(log.messages().size(), 1U);
}

std::string nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonTest, ReadsAsTheLibraryDoesAndRefusesWhatItShould) {
    std::string manyKeys = "{";
    // Forty entries share thirty names, so k0 to k9 occur twice. The later one counts: k3 is first
    // 3, then 33.
    for (int key = 0; key < 40; ++key)
        manyKeys += fmt::format(R"("k{}":{},)", key % 30, key);
    // Overwrites the comma after the last entry.
    manyKeys.back() = '}';
    for (const std::string& text :
         {std::string(R"({"b":[true,null,2.5,-3,18446744073709551615,"\u5f39"],"a":{"c":{}},"e":[]})"),
          std::string(R"({"a":1,"b":{"x":1,"x":[2]},"a":3})"), manyKeys, std::string(" 7 "), nested(64)}) {
        const Json read = parseJson(text);
        // The library's own parser is the measure, down to repeated keys and the largest unsigned
        // number.
        EXPECT_EQ(toText(read), toText(Json::parse(text))) << text;
    }
    EXPECT_EQ(toText(parseJson(manyKeys)["k3"]), "33");

    // Among these are a byte that is not UTF-8 and a number too large for a double.
    for (const std::string& text : {"", "{", "[1,]", "{\"a\":}", "1 2", "\"\xff\"", "[1e999]", "{\"a\" 1}"})
        EXPECT_TRUE(parseJson(text).is_null()) << text;
    // One level deeper than the deepest text accepted above.
    EXPECT_TRUE(parseJson(nested(65)).is_null());
    // The spaces and the digit together make exactly the longest text allowed; the next line is
    // one character over.
    EXPECT_EQ(parseJson(std::string(LongestJsonText - 1, ' ') + '1'), 1);
    EXPECT_TRUE(parseJson(std::string(LongestJsonText, ' ') + '1').is_null());
}

TEST(JsonTest, ATextCutAtAnyByteKeepsEveryValueThatCameWholeAndNoNumberThatMayBeCut) {
    // Keys and texts that end in a digit or an "e", as a number does, beside numbers of every form.
    const Json record = parseJson(R"({"version": 167, "line": "level 12e", "ticks": 639347904000000000,
        "lastLevelIndex": 41, "ranks": [3, 2.5, -1e-3, "x1e", true, false, null, {"n": 10}], "e": 1E+5,
        "nested": {"a1": "e", "b": [0, 1]}, "shown": true, "gone": false, "none": null, "quoted": "a\"b\\c1",
        "largest": 18446744073709551615, "last": 12})");
    for (const bool indented : {false, true}) {
        const std::string whole = toText(record, indented);
        const std::vector<HeldField> fields = fieldsOfText(whole);
        ASSERT_EQ(fields.size(), record.size());
        // Runs from the empty text up to and including the whole one.
        for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
            SCOPED_TRACE(whole.substr(0, cut));
            std::optional<std::size_t> fault;
            const Json kept = parseJsonAsFarAsItGoes(whole.substr(0, cut), fault);
            // "lost" stands in for a missing key, so a dropped field fails the comparison. In the
            // second loop, a field that is cut may remain only as a list or an object holding what
            // arrived; 167 cut to 16 would pass for another number.
            for (const HeldField& field : fields)
                if (field.isWholeIn(cut))
                    EXPECT_EQ(kept.value(field.key, Json("lost")), field.value) << field.key;
            // A number that the cut may have shortened is left out, and nothing is kept that the text did not hold.
            for (const HeldField& field : fields)
                if (!field.isWholeIn(cut) && kept.contains(field.key))
                    EXPECT_TRUE(field.value.is_structured()) << field.key << " " << kept[field.key];
        }
    }
}

TEST(JsonTest, ManyElementsOrKeysTakeNoMoreTimeThanALinearParse) {
    const auto parse = [](const std::string& text) { EXPECT_FALSE(parseJson(text).is_null()); };
    // A parser that compared each new key with all earlier ones would take quadratic time on the
    // many keys.
    EXPECT_TRUE(readsInLinearTime(aLongListOfObjects(), parse));
    EXPECT_TRUE(readsInLinearTime(anObjectOfManyKeys(), parse));
    const auto readAndWriteAMap = [](const std::string& text) {
        std::map<std::string, int> map;
        EXPECT_TRUE(readJson(parseJson(text), map));
        // The map is written without spaces, so equal length shows that no entry was lost on the
        // way.
        EXPECT_EQ(toText(toJson(map)).size(), text.size());
    };
    EXPECT_TRUE(readsInLinearTime(anObjectOfManyKeys(), readAndWriteAMap));
}

using JsonFileTest = EngineTest;

TEST_F(JsonFileTest, OneOverTheSizeLimitIsNotReadAndIsLoggedWithItsSize) {
    const Files::Path file = Files::dataFolder() / "long.json";
    const LoggedMessages logged;
    // Spaces are no JSON value, but readJsonFile returns the text unparsed, so only its length
    // matters here.
    ASSERT_TRUE(Files::writeAtomically(file, std::string(LongestJsonText, ' ')));
    EXPECT_EQ(readJsonFile(file)->size(), LongestJsonText);
    EXPECT_THAT(logged.messages(), testing::IsEmpty());

    ASSERT_TRUE(Files::writeAtomically(file, std::string(LongestJsonText + 1, ' ')));
    EXPECT_FALSE(readJsonFile(file));
    EXPECT_THAT(logged.messages(),
                ElementsAre(AllOf(HasSubstr(file.string()), HasSubstr(std::to_string(LongestJsonText + 1)))));
    // A missing file gives no text either.
    EXPECT_FALSE(readJsonFile(Files::dataFolder() / "missing.json"));
}

TEST(FilesTest, AFailedWriteLeavesTheOldFileWhole) {
    const TemporaryFolder folder;
    const Files::Path file = folder.path() / "save";
    ASSERT_TRUE(Files::writeAtomically(file, "old"));

    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    // Ten bytes let the write of 100 begin and then fail, as on a full disk. The hard limit is
    // kept, since an ordinary process could not raise it again.
    const rlimit fullDisk{10, before.rlim_max};
    // By default this signal ends the process; when it is ignored, the write returns an error
    // instead.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &fullDisk);
    const Files::Outcome outcome = Files::writeAtomically(file, std::string(100, 'x'));
    // Put back before anything else, so that no other write runs into the limit.
    setrlimit(RLIMIT_FSIZE, &before);

    EXPECT_FALSE(outcome);
    EXPECT_EQ(Files::read(file), "old");
}

TEST(PreferencesTest, OutlastARunAndAreTakenFromTheOnesBeforeWhenDamaged) {
    const TemporaryFolder folder;
    // One call is one run of the game: it opens the folder, reads what the run before has stored,
    // then stores its own value.
    const auto readThenStore = [&](int value) {
        const Engine engine(0);
        Files::openDataFolder(folder.path());
        const int stored = Preferences::getInt("musicOff", -1);
        Preferences::setInt("musicOff", value);
        return stored;
    };
    EXPECT_EQ(readThenStore(1), -1);
    EXPECT_EQ(readThenStore(2), 1);
    // The last run stored 2 over 1, so with this file damaged the backup answers with 1.
    ASSERT_TRUE(Files::writeAtomically(folder.path() / "preferences.json", "{oops"));
    EXPECT_EQ(readThenStore(3), 1) << "the ones before the last";
    EXPECT_EQ(Files::read(folder.path() / "preferences.json.damaged"), "{oops");

    // Valid JSON but not an object, so both files count as damaged. The first name for the damaged
    // copy is already taken, hence the "-2" below.
    for (const char* file : {"preferences.json", "preferences.json.bak"})
        ASSERT_TRUE(Files::writeAtomically(folder.path() / file, "[]"));
    EXPECT_EQ(readThenStore(4), -1) << "only when neither can be read do they start empty";
    EXPECT_EQ(Files::read(folder.path() / "preferences.json.damaged-2"), "[]");
    EXPECT_EQ(Files::read(folder.path() / "preferences.json.bak.damaged"), "[]");
}

TEST(PreferencesTest, AKnownKeyNullOrOfAnotherTypeIsDamageAndWhatCameWholeOfBothIsKept) {
    const TemporaryFolder folder;
    // Declares "gdpr" as a number that can only be 1. The declaration outlives each engine, which
    // is why the test clears it at its end.
    Preferences::declareKeys({{"language", KeptType::Text}, {"gdpr", KeptType::Number, false, std::pair(1, 1)}});
    const auto launchedWith = [&](const std::string& text, const std::string& backup) {
        // Without this, copies from the case before would take the names, and the new copy would
        // get a numbered one.
        for (const char* name : {"preferences.json.damaged", "preferences.json.bak.damaged"})
            std::filesystem::remove(folder.path() / name);
        EXPECT_TRUE(Files::writeAtomically(folder.path() / "preferences.json", text));
        EXPECT_TRUE(Files::writeAtomically(folder.path() / "preferences.json.bak", backup));
        const Engine engine(0);
        Files::openDataFolder(folder.path());
        return Preferences::getInt("gdpr", -1);
    };
    const std::string whole = R"({"language": "Chinese", "gdpr": 1, "musicOff": 1})";
    // A null, a text, a repeated key, and then numbers that are not the integer 1. In each case
    // the answer 1 has to come from the backup.
    for (const char* damaged : {R"({"language": "Chinese", "gdpr": null, "musicOff": 1})",
                                R"({"language": "Chinese", "gdpr": "1", "musicOff": 1})",
                                R"({"language": "Chinese", "gdpr": 1, "musicOff": 1, "gdpr": 0})",
                                // Values that the game never writes there.
                                R"({"language": "Chinese", "gdpr": 1.0, "musicOff": 1})",
                                R"({"language": "Chinese", "gdpr": 2, "musicOff": 1})",
                                R"({"language": "Chinese", "gdpr": -1, "musicOff": 1})",
                                R"({"language": "Chinese", "gdpr": 1e10, "musicOff": 1})"}) {
        EXPECT_EQ(launchedWith(damaged, whole), 1) << damaged;
        EXPECT_EQ(Files::read(folder.path() / "preferences.json.damaged"), damaged);
    }
    // Another key, or a known one missing that not every store holds, is no damage.
    EXPECT_EQ(launchedWith(R"({"language": "Chinese", "17": 1})", whole), -1);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "preferences.json.damaged"));

    // Neither whole: what came whole before the damage is read, key by key.
    const std::string cut = std::string(R"({"language": "Chinese", "gdpr": 1, "mus)");
    EXPECT_EQ(launchedWith(cut, cut), 1) << "the consent is not asked again";
    EXPECT_EQ(launchedWith(R"({"gdpr": 1, "language": null, "musicOff": 1)", cut), 1);
    Preferences::declareKeys({});
}

TEST(PreferencesTest, AFileThatWasReadIsWrittenBackShortEnoughToBeReadAgain) {
    const TemporaryFolder folder;
    std::string many = R"({"musicOff": 1)";
    // Fills the file to just below the limit. Written back in a longer form, with indentation for
    // instance, it would pass the limit, and the second run below could not read it.
    for (int key = 0; many.size() < LongestJsonText - 100; ++key)
        many += fmt::format(R"(,"k{}":{})", key, key);
    ASSERT_TRUE(Files::writeAtomically(folder.path() / "preferences.json", many + '}'));
    for (const int value : {2, 3}) {
        const Engine engine(0);
        Files::openDataFolder(folder.path());
        EXPECT_EQ(Preferences::getInt("musicOff", -1), value - 1);
        Preferences::setInt("musicOff", value);
    }
}

using SettingsTest = EngineTest;

TEST_F(SettingsTest, OverridesAreCheckedAgainstTheDefaults) {
    // Returns a call that is still to be made, because ThrowsMessage has to run it itself.
    const auto applying = [](const char* json) { return [json] { Settings::overrideFrom(json, "mine.json"); }; };
    EXPECT_THAT(applying(R"({"degub": true})"), ThrowsMessage<StartupError>(HasSubstr("mine.json: there is no")));
    EXPECT_THAT(applying(R"({"debug": 1})"), ThrowsMessage<StartupError>(HasSubstr("\"debug\" must be a boolean")));
    // The refused overrides must have left the default in place.
    EXPECT_FALSE(Settings::flag("debug"));
    applying(R"({"debug": true})")();
    EXPECT_TRUE(Settings::flag("debug"));
}

TEST_F(SettingsTest, ANumberIsBroughtWithinWhatItsReaderCanUseAndLoggedOnce) {
    const LoggedMessages log;
    const std::pair<const char*, std::int64_t> cases[] = {
        {R"({"mail.port": 9223372036854775807})", 65'535},
        {R"({"mail.port": -9223372036854775807})", 1},
        {R"({"mail.port": 25})", 25},
    };
    for (const auto& [json, read] : cases) {
        Settings::overrideFrom(json);
        EXPECT_EQ(Settings::number("mail.port", 1, 65'535), read) << json;
        // Reading again gives the same number. Two of the three values are out of range and each
        // is read twice, yet the log may name the setting only once.
        EXPECT_EQ(Settings::number("mail.port", 1, 65'535), read) << json;
    }
    EXPECT_EQ(std::ranges::count_if(log.messages(),
                                    [](const std::string& line) { return line.find("\"mail.port\"") != line.npos; }),
              1);
}

} // namespace
} // namespace Tarvend::Quellmoor
