/*
 * Checks the text table and everything that shows its texts: parsing, lookup, language choice and
 * the labels. A key without a text comes back with a dollar sign in front, which several tests use
 * to recognise a failed lookup. Some tests read the packaged table itself and compare its rows
 * with each other, or with the keys found in the sources and settings. The tests on the running
 * app start on the map first, because the labels take their texts from it.
 */
#include "core/App.h"
#include "economy/rewards/BallSkinType.h"
#include "economy/techtree/TechtreeUpgradeMetadata.h"
#include "engine/io/Csv.h"
#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/Preferences.h"
#include "helpers/strings/KDLocalizationManager.h"
#include "helpers/strings/LocalizationText.h"
#include "helpers/strings/LocalizedStrings.h"
#include "helpers/strings/LocalizedTextLabel.h"
#include "support/Fixtures.h"
#include "support/LoggedMessages.h"

#include <functional>
#include <map>
#include <regex>
#include <set>

namespace Tarvend {
namespace {

using Strings = Quellmoor::EngineTest;
using Table = KDLocalizationManager;

TEST_F(Strings, ADamagedTableKeepsWhatCanBeRead) {
    // Two of the rows are damaged: "Short" has no Chinese column and "Blank" has an empty one.
    // Neither may hide the good rows after it.
    Table::ParseLocalizationCSVAndAddToRowDic("Key,English,Chinese\n"
                                              "Short,short\n"
                                              "Blank,blank,\n"
                                              "Twice,first,\"一,{0}\\n二\"\n"
                                              "Twice,second,三\n",
                                              "Chinese");
    // There is no Chinese column here at all, so its row must not slip in with the English text.
    Table::ParseLocalizationCSVAndAddToRowDic("Key,English\nForeign,foreign\n", "Chinese");
    EXPECT_EQ(localized("Twice", 5), "一,5\n二");
    // The last of these differs from a real key only in its capital letter, since lookups tell
    // upper from lower case.
    for (const std::string key : {"Short", "Blank", "Foreign", "twice"})
        EXPECT_EQ(localized(key), '$' + key);
}

TEST_F(Strings, AMissingTextFromOutsideIsQuotedInPartWithItsSize) {
    const std::string key = "UI_ChallengeName_" + std::string(2'000'000, 'x') + "名";
    // Loading happens on the first lookup, so it is done before the log is watched and cannot add
    // messages to the one expected.
    localized("UI_You"); // The table is loaded.
    // Both ways of looking up a key go through the same check, as each of them could write the
    // whole key to the log.
    for (const auto& lookUp : std::vector<std::function<void()>>{[&] { EXPECT_EQ(localized(key), '$' + key); },
                                                                 [&] { EXPECT_FALSE(textKey(key)); }}) {
        const Quellmoor::LoggedMessages log;
        lookUp();
        ASSERT_EQ(log.messages().size(), 1U);
        EXPECT_LT(log.messages()[0].size(), 300U);
        EXPECT_THAT(log.messages()[0], testing::StartsWith("Localization text UI_ChallengeName_xxx"));
        // The size is in bytes: 17 for the prefix, 2,000,000 for the x's and 3 for the last
        // character, 2,000,020 together.
        EXPECT_THAT(log.messages()[0], testing::EndsWith(fmt::format("… ({} bytes) not found", key.size())));
    }
}

TEST_F(Strings, ThePackagedTableIsSoundAndItsColumnsHaveTheSamePlaceholders) {
    const auto placeholders = [](const std::string& text) {
        static const std::regex Placeholder(R"(\{\d[^}]*\})");
        // A set ignores order and repetition, so a translation may move a placeholder or use it
        // twice, but may not lose or invent one.
        return std::set<std::string>(std::sregex_token_iterator(text.begin(), text.end(), Placeholder), {});
    };
    const auto rows = parseCsv(Files::readResource("strings/localization.csv")).value();
    std::set<std::string> keys;
    for (const CsvRow& row : rows) {
        // This has to be an assertion that ends the test, since the columns 1 and 2 are read right
        // after it.
        ASSERT_EQ(row.size(), 3u) << row.front();
        EXPECT_TRUE(keys.insert(row.front()).second) << row.front() << " is there twice";
        EXPECT_EQ(placeholders(row[1]), placeholders(row[2])) << row.front();
    }
    // The key "A" stands twice in this small table.
    EXPECT_FALSE(Table::CheckInLocalizationCSVForAllLanguage({{"Key", "Chinese"}, {"A", "一"}, {"A", "二"}}));
}

// Cash texts fixed in the code call the cash coins 金币, so the gold coins need a name of their own everywhere.
TEST_F(Strings, EachCurrencyHasOneNameAndNoTextUsesTheOthers) {
    // The rows that may say 金币. A new text about cash has to be entered here, or the check below
    // fails on it.
    const std::set<std::string> namingCash = {"Item_9_Name", "UI_Debug_Cash", "UI_CashTutorial_1", "UI_CashTutorial_3"};
    std::map<std::string, std::string> chinese;
    const auto rows = parseCsv(Files::readResource("strings/localization.csv")).value();
    for (const CsvRow& row : rows)
        chinese[row.front()] = row[1];
    const std::string gold = chinese.at("Item_0_Name"), cash = "金币";
    ASSERT_EQ(chinese.at("Item_9_Name"), cash);
    // If the gold name contained the cash name, each text about gold would also count as one about
    // cash.
    ASSERT_EQ(gold.find(cash), std::string::npos);
    for (const std::string& key : namingCash)
        EXPECT_TRUE(chinese.contains(key)) << key;
    for (const auto& [key, text] : chinese) {
        if (namingCash.contains(key)) {
            EXPECT_NE(text.find(cash), std::string::npos) << key << ": " << text;
            EXPECT_EQ(text.find(gold), std::string::npos) << key << ": " << text;
        } else {
            EXPECT_EQ(text.find(cash), std::string::npos) << key << ": " << text;
        }
        // The first of these contains 金币 and so would pass as a proper name in the cash texts,
        // which is why it is looked for separately.
        for (const char* misnamed : {"现金币", "红包币"})
            EXPECT_EQ(text.find(misnamed), std::string::npos) << key << ": " << text;
    }
}

TEST_F(Strings, TellsChineseAndPunctuation) {
    // One Chinese character among others is enough, but neither an accented letter nor a Chinese
    // full stop counts as one.
    EXPECT_TRUE(Table::IsChinese("a砖"));
    EXPECT_FALSE(Table::IsChinese("é。"));
    EXPECT_TRUE(Table::HasPunctuation("砖。"));
    EXPECT_FALSE(Table::HasPunctuation("砖a1"));
}

TEST_F(Strings, BundlesArePickedByTheDeviceLanguageAndSwitched) {
    const TranslatedStrings english{.name = "English", .languageName = "English", .strings = {"one"}};
    const TranslatedStrings chinese{
        .name = "Chinese", .languageName = "ChineseSimplified", .culture = "CN", .strings = {"一"}};
    // The bundles are held by pointer and picked by position: English is 0 and Chinese is 1.
    const StringBundles bundles{&english, &chinese};
    // There is no bundle for traditional Chinese, so the simplified one is taken. A language with
    // no relative here falls back to the first bundle.
    EXPECT_EQ(LocalizedStrings::pickLanguage(bundles, "ChineseTraditional"), 1);
    EXPECT_EQ(LocalizedStrings::pickLanguage(bundles, "French"), 0);

    auto& strings = Object::create("Strings").add<LocalizedStrings>();
    int changes = 0;
    strings.OnLanguageChanged.add(strings, [&] { ++changes; });
    strings.loadLanguages(bundles, 0);
    strings.switchLanguage({1});
    strings.switchLanguage({1});
    // The listener was there before the load, so one change in all means that the load and the
    // repeated switch to the same language do not count as changes.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(strings[ResourceKey{0}], "一");
    // The culture is joined to the name with a hyphen.
    EXPECT_EQ(strings.Languages[1], "Chinese-CN");
}

using StringsInGame = Quellmoor::GameTest;

TEST_F(StringsInGame, ALabelWithAPlaceholderIsFilledOnlyByItsBatch) {
    startOnMap();
    const auto labelFor = [](std::string_view key) -> LocalizedTextLabel& {
        Object& object = Object::create("Label");
        object.add<Label>();
        return object.add<LocalizedTextLabel>(textKey(key));
    };
    auto& plain = labelFor("Btn_OK");
    auto& pattern = labelFor("UI_ChallengeDesc3");
    // The batch takes over the label whose text has a placeholder. Without its number that text
    // would show a raw placeholder, so the label leaves itself empty until the batch runs.
    Object::create("Batch").add<BatchUpdateLocalizedLabels>().noCRLabels = {pattern};
    step();
    EXPECT_EQ(plain.label()->text, localized("Btn_OK"));
    EXPECT_EQ(pattern.label()->text, "");
    // Forcing an update makes the batch fill its labels. No number is supplied here, so the bare
    // text is what arrives.
    Quellmoor::QuellmoorGame::Instance->localizedStrings->forceUpdate();
    EXPECT_EQ(pattern.label()->text, localized("UI_ChallengeDesc3"));
}

TEST_F(StringsInGame, AKeyedTextComesBackEachTimeItsLabelIsShown) {
    startOnMap();
    Object& object = Object::create("Label");
    auto& label = object.add<Label>();
    object.add<LocalizationText>("Btn_OK");
    step();
    EXPECT_EQ(label.text, localized("Btn_OK"));
    label.text = "stale";
    object.setActive(false);
    object.setActive(true);
    // No frame is stepped in between: showing the object again is enough to replace the stale
    // text.
    EXPECT_EQ(label.text, localized("Btn_OK"));
}

TEST_F(StringsInGame, EveryKeyThatTheCodeSpellsOutOrComposesIsInTheTable) {
    std::set<std::string> missing;
    // The last character may not be an underscore, so prefixes that the code completes at run time
    // are left out. They are added below from the data they are composed with.
    const std::regex spelledOut(R"re("((UI|Btn|Notification)_\w*[^\W_])")re");
    // Links are resolved first, so that the two steps up start from the real folder of the
    // strings.
    for (const auto& file :
         std::filesystem::recursive_directory_iterator(canonical(Files::resourcePath("strings")) / "../../src"))
        if (file.path().extension() == ".cpp") {
            const std::string text = Files::read(file).value();
            // Group 1 is the key without its quotes. The set holds the keys wanted at this point
            // and becomes the missing ones when the table's rows are erased from it.
            missing.insert(std::sregex_token_iterator(text.begin(), text.end(), spelledOut, 1), {});
        }
    // An empty scan would let the final check pass without having tested anything.
    ASSERT_FALSE(missing.empty());

    startOnMap();
    const auto& app = *Quellmoor::QuellmoorGame::Instance;
    for (const auto& item : app.settings->itemTypes)
        missing.insert({fmt::format("Item_{}_Name", item.idx), fmt::format("Item_{}_Info", item.idx)});
    for (const auto* skin : app.settings->ballTypeList)
        missing.insert(fmt::format("Ball_{}_Name", skin->idx));
    for (const auto& skill : app.settings->techtreeItemList) {
        missing.insert({skill->nameKey, skill->unlockDescriptionKey});
        missing.insert(skill->descriptionKeys.begin(), skill->descriptionKeys.end());
        missing.insert(skill->limitedDescriptionKeys.begin(), skill->limitedDescriptionKeys.end());
    }
    missing.insert("UI_ChallengeName_" + loadJsonAsset("hotfix_list.json")["activityIII"]["name"].get<std::string>());

    const auto rows = parseCsv(Files::readResource("strings/localization.csv")).value();
    for (const CsvRow& row : rows)
        missing.erase(row.front());
    EXPECT_THAT(missing, testing::IsEmpty());
}

TEST_F(StringsInGame, AnotherLanguageRestartsIntoChineseAgain) {
    startOnMap();
    // The reference does not keep the app alive. It turns empty when the restart destroys the old
    // one.
    const Ref<Quellmoor::QuellmoorGame> oldHub = Quellmoor::QuellmoorGame::Instance;
    Table::SetSelectedLanguage("English");
    untilMap();
    EXPECT_FALSE(oldHub);
    // The choice of English brings about the restart, but by the time the new app shows the map
    // the stored language is Chinese again.
    EXPECT_EQ(Preferences::getString("language"), "Chinese");
    EXPECT_TRUE(Table::IsChinese(localized("Btn_OK")));
}

} // namespace
} // namespace Tarvend
