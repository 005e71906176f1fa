#pragma once

#include "helpers/Engine.h"

#include <filesystem>

namespace Tarvend::Quellmoor::inline Services {

/// Shares the game's install link.
class QMShare : public Component {
public:
    void ShareBtnClick();

    static std::string link();
    /// Leaves the game's picture in the data folder, unless it is there.
    static void WriteImageToFile();
    static void ShareToAndroid(const std::string& text);
    static void ShareToiOS(const std::string& /*text*/) {}
};

/// Lets a button open a web address.
class OpenURL : public Component {
public:
    void open(const std::string& url);
};

/// The plug-in that shares files.
namespace ZozeziZiveroz {
void share(const std::filesystem::path& filePath, const std::string& sharePrompt);
}

/// Shows how far the export of a recorded clip has come, and then shares it. This build records none.
class ShowHighlightDialog : public Component {
public:
    static constexpr const char* SharePrompt = "Let's play Quell Moorz!";

    Ref<Object> playbackGroup;
    Ref<Image> playbackImg;
    Ref<Object> playbackImgTr;
    Ref<Object> shareBtnObj;
    Ref<Object> closeBtnObj;
    Ref<Object> canvasTr; ///< Optional.
    float displayRatio = 0.8f;
    float minWidth = 640.0f;
    Ref<Object> saveProgressGroup;
    Ref<Label> saveStageLabel;
    Ref<Label> saveProgressLabel;

    void playHighlight() {}
    void stopHighlight() {}
    void tryShare() {}
    Vec2 _getPlaybackSize() const;

    void _onPreProcessCompletion();
    void _onSaveProgression(int workerId, float progress);
    void _onSaveCompletion(int workerId, const std::filesystem::path& savedPath);

private:
    Routine share_Co(std::filesystem::path clip);
};

} // namespace Tarvend::Quellmoor::inline Services
