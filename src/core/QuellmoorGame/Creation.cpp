/*
 * Builds the game object and brings it up in a fixed order. The constructor collects pointers into
 * the central config; onCreate then runs stageOneInit once, which sets up events and logging
 * before the save, themes, language, audio and item store. The event pool and dispatcher made
 * there carry the messages that quickEvent sends later, including the pause and resume commands
 * handled at the end.
 */
#include "core/App.h"
#include "core/KDLogHandler.h"
#include "core/hotfix/LocalHotfixStore.h"
#include "helpers/strings/LocalizedTextLabel.h"
#include "services/analytics/FacebookAnalyticsDispatcher.h"
#include "services/analytics/KDAnalysisHub.h"
#include "services/analytics/ReportSensor.h"
#include "services/debug/DebugTools.h"
#include "services/notifications/KDLocalNotificationManager.h"
#include "services/transfer/KDTransferAppTool.h"
#include "social/network/QMCompensation.h"
#include "social/network/QMNetwork.h"
#include "social/network/QMRemoteConfig.h"

namespace Tarvend::Quellmoor {

namespace {

constexpr int PooledMessages = 16;
constexpr int AudioSources = 32;

} // namespace

// The item types and event definitions are kept as pointers into the config, not as copies, so the
// config must outlive the game and its lists must not be reallocated. A config with too few item
// types makes at() throw here, not later in play.
QuellmoorGame::QuellmoorGame(CentralConfig& config) : settings(&config) {
    for (const ItemType& type : config.itemTypes)
        itemTypes.push_back(&type);
    coinType = itemTypes.at(ItemIndex::Coin);
    quakeType = itemTypes.at(ItemIndex::Quake);
    addBallType = itemTypes.at(ItemIndex::AddBalls);
    addLaserType = itemTypes.at(ItemIndex::AddLasers);
    noSlideType = itemTypes.at(ItemIndex::NoSlide);
    retryType = itemTypes.at(ItemIndex::Retry);
    resurrectType = itemTypes.at(ItemIndex::Resurrect);
    stardustType = itemTypes.at(ItemIndex::Stardust);
    starkeyType = itemTypes.at(ItemIndex::StarKey);
    cashCoinType = itemTypes.at(ItemIndex::CashCoin);
    ironBallType = itemTypes.at(ItemIndex::IronBall);

    HistoryLevels = config.historyPack.enabledLevels();
    newPlayerEventDef = &config.newPlayerEvent;
    newBuyerEventDef = &config.newBuyerEvent;
    weekendEventDef = &config.weekendEvent;
    for (const TimedEventDef& offer : config.themeOffers)
        themeOfferDefList.push_back(&offer);
}

QuellmoorGame::~QuellmoorGame() = default;

void QuellmoorGame::onCreate() {
    // The first game created stays the shared instance; a later one does not replace it.
    if (!Instance)
        Instance = this;
    QMRemoteConfig::OnRemoteConfigSucc().addOnce(this, &QuellmoorGame::QMRemoteConfig_OnRemoteConfigSucc);
    // Takes the image's own angle as the start, so the spin in updateChallenge goes on from there
    // without a jump.
    rotateVector = activityImage->localRotation();
    localHotfixes = std::make_unique<LocalHotfixStore>();
    Time::setTargetFrameRate(settings->targetFrameRate);
    stageOneInit();
    fbAnalytics = std::make_unique<FacebookAnalyticsDispatcher>();
    QMNotiOptimization::AppendTime();
}

void QuellmoorGame::onDestroy() {
    // There is no save yet if the game is destroyed before loadGameSave has run.
    if (gameSave)
        saveGame();
}

void QuellmoorGame::stageOneInit() {
    // Makes repeated calls harmless. The flag is set at the very end, so a start broken off by an
    // exception does not count as done.
    if (_stageOneInitialized)
        return;
    KDAnalysisSDK::KDAnalysisHub::initalized();
    initializeEvents();
    initializeLogSystem();
    initializeRegular();
    QMNetwork::Shared();
    _stageOneInitialized = true;
}

void QuellmoorGame::initializeEvents() {
    eventPool = std::make_unique<EventPool>();
    eventPool->initialize(PooledMessages, PooledMessages);
    events = std::make_unique<EventDispatcher>();
    events->pool = eventPool.get();
    events->addHandler(pauseCommand.eventId, this, &QuellmoorGame::_cmdPauseGame);
    events->addHandler(resumeCommand.eventId, this, &QuellmoorGame::_cmdResumeGame);
    events->addHandler(startBallTrialCommand.eventId, this, &QuellmoorGame::_cmdStartBallTrial);
}

void QuellmoorGame::initializeLogSystem() {
    KDLogHandler::StartForThisRun();
}

void QuellmoorGame::initializeRegular() {
    // Comes first because the steps after it read the save: the star count, the aim line setting,
    // the stars of each theme and the day counters all dereference gameSave.
    loadGameSave();
    _syncStarCount();
    _applySaveToSettings();
    _setupRuntimeThemes();
    estimateOldCrystals();
    _updateDaysInfo();
    loadLanguage();
    audioPlayer->initialize(*audioSet, AudioSources, true);
    // The store is made after the save is loaded and the days are counted, and before
    // applyNewGameSave or any grant can use it.
    itemStore = std::make_unique<ItemStore>(*this);
    itemStore->initialize();
    convertStardust();
    inGameGameplayParams = std::make_unique<RuntimeGameplayParameters>();
    globalGameplayParams = std::make_unique<RuntimeGameplayParameters>();
    applyTechtree();
}

void QuellmoorGame::loadLanguage() {
    const StringBundles& bundles = settings->translatedStringBundles;
    const int deviceLanguage = LocalizedStrings::pickLanguage(bundles, KDLocalizationManager::systemLanguage());
    localizedStrings->loadLanguages(bundles,
                                    settings->useTestingLanguage ? settings->testingLanguageIdx : deviceLanguage);
    batchUpdateLocalizedLabels->setEnabled(true);
}

void QuellmoorGame::QMRemoteConfig_OnRemoteConfigSucc() {
    KDTransferAppTool::Instance().CheckAppTransfer();
    KDDebugHelper::CheckAndSetDebugMode();
    ReportFirbaseAndSensor::ReportChurnEvent(QMRetentionPowerManager::IsChurnUser());
    QMCompensation::Show();
}

int QuellmoorGame::LanguageIndex() const {
    return localizedStrings->LanguageIndex();
}

void QuellmoorGame::toggleScreenResolution() {
    Time::setTargetFrameRate(_halfed ? 30 : 60);
    _halfed = !_halfed;
}

void QuellmoorGame::quickEvent(EventAsset eventType, Ref<Tracked> sender, const MsgData& data) {
    // Noted before the event is triggered, so a grant is already in the save when the effect that
    // credits it begins.
    noteUncounted(eventType.eventId, data.iv);
    Message* message = eventPool->fetch(eventType.eventId, sender);
    message->data = data;
    events->trigger(*message);
    // The message returns to the pool for reuse, so a handler must not keep a pointer to it after
    // the trigger; its data will be overwritten by a later event.
    eventPool->release(message);
}

void QuellmoorGame::_cmdPauseGame() {
    PauseResumeGame::pause();
}

void QuellmoorGame::_cmdResumeGame() {
    constexpr int Resumed = 10;
    PauseResumeGame::resume();
    // The game can also be resumed with no level generated, and then there is no version to
    // report.
    if (m_PlayingLevelConfig)
        ReportSensor::SensorReportLevelAction(GetPlayingLevelForAnalysis(), m_PlayingLevelConfig->version, Resumed, 1,
                                              0);
}

} // namespace Tarvend::Quellmoor
