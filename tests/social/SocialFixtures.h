#pragma once

#include "core/App.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "social/friends/KDFBManager.h"
#include "support/Fixtures.h"

#include <set>

namespace Tarvend::Quellmoor {

/// A server that answers as the test tells it to, and notes what it was asked.
class ScriptedServer {
public:
    struct Reply {
        std::string body;
        int status = 200;
        bool hangs = false; ///< Until the server ends.
    };
    struct Request {
        std::string path;
        std::string body;
    };

    /// The replies are given in order, and the last one from then on.
    explicit ScriptedServer(std::vector<Reply> replies);
    ~ScriptedServer();

    std::string origin() const;
    std::vector<Request> requests() const;
    std::vector<std::string> paths() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

/// The whole game, and the steps that the social tests share.
class SocialTest : public GameTest {
protected:
    static QuellmoorGame& app() { return *QuellmoorGame::Instance; }
    static GameSave& save() { return *app().gameSave; }
    static KDFBManager& network() { return *KDFBManager::Instance; }
    static int coins() { return save().itemAmounts[ItemIndex::Coin]; }

    static void setSetting(std::string_view key, std::string_view text) {
        Settings::overrideFrom(fmt::format(R"({{"{}": "{}"}})", key, text));
    }

    /// Through the friends' leaderboard and the SDK's screen, until the cloud has answered.
    void signIn(std::string_view name);
    /// The same for a save that was never bound, with all the rewards, and back to the map.
    void signInAndCollect(std::string_view name);
};

/// A signed-in player on the map, whose kept files have each been written at least twice, so that each has a whole
/// backup beside it.
class KeptFilesOfAPlayer : public SocialTest {
protected:
    KeptFilesOfAPlayer();

    /// The files that the game keeps with a backup, as it has written them: a file that it keeps joins every walk over
    /// them by its backup.
    std::set<std::string> keptFiles() const;
};

} // namespace Tarvend::Quellmoor
