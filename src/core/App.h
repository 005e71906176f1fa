#pragma once

// The hub and the services that nearly every rule reaches through it. For source files.

#include "core/CentralConfig.h"
#include "core/Constants.h"
#include "core/ControlScene.h"
#include "core/DateTimeHelper.h"
#include "core/ItemStore.h"
#include "core/KDUtility.h"
#include "core/PauseResumeGame.h"
#include "core/QuellmoorGame.h"
#include "core/RuntimeGameplayParameters.h"
#include "core/hotfix/RemoteHotfixConfig.h"
#include "core/levels/LevelHelper.h"
#include "core/save/LocalSaveGame.h"
#include "engine/io/Preferences.h"
#include "helpers/bus/EventDispatcher.h"
#include "helpers/sound/AudioPlayer.h"
#include "helpers/strings/KDLocalizationManager.h"
#include "helpers/strings/LocalizedStrings.h"
