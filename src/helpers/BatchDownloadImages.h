#pragma once

#include "engine/io/Http.h"
#include "helpers/Engine.h"

#include <map>

namespace Tarvend {

/// Downloads a few pictures at a time, and keeps each as a sprite under the id of its request.
class BatchDownloadImages : public Component {
public:
    static constexpr int MaxStreamCount = 16;
    static constexpr int NoId = -1;

    float maxDownloadTime = 10.0f;  ///< Seconds of game time.
    Event<int> OnDownloadCompleted; ///< With `NoId` when what came was no picture.
    Event<int> OnDownloadOvertimed;

    /// The download's id, or `NoId` when too many are under way.
    int request(const std::string& url);
    void cancel(int id);

    /// None until the download has completed.
    Sprite operator[](int id) const;
    void removeSprite(int id) { _downloadedSprites.erase(id); }

private:
    struct RunningStream {
        Http::Request stream;
        float elapsedTime = 0.0f;
    };

    void onUpdate() override;
    void advance(int id, RunningStream& running);

    std::map<int, RunningStream> _streams;
    std::map<int, Sprite> _downloadedSprites;
    int _internalCounter = 0;
};

} // namespace Tarvend
