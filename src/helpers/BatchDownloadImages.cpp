/*
 * Polls the running downloads once per update and stores each decoded sprite under its request's
 * id. A request ends by completing, by running out of time or by being cancelled, and each of
 * these frees its place.
 */
#include "helpers/BatchDownloadImages.h"

namespace Tarvend {

int BatchDownloadImages::request(const std::string& url) {
    if (_streams.size() >= MaxStreamCount)
        return NoId;
    _streams.emplace(_internalCounter, RunningStream{Http::get(url)});
    return _internalCounter++;
}

void BatchDownloadImages::cancel(int id) {
    _streams.erase(id);
}

Sprite BatchDownloadImages::operator[](int id) const {
    const auto found = _downloadedSprites.find(id);
    return found == _downloadedSprites.end() ? Sprite() : found->second;
}

void BatchDownloadImages::onUpdate() {
    // Listeners may request and cancel, so each download is looked up afresh.
    const int firstUnissued = _internalCounter;
    // Ids only rise, so requests made by listeners during this pass wait for the next update.
    for (auto next = _streams.begin(); next != _streams.end() && next->first < firstUnissued;) {
        const int id = next->first;
        advance(id, next->second);
        next = _streams.upper_bound(id);
    }
}

void BatchDownloadImages::advance(int id, RunningStream& running) {
    if (running.stream.done()) {
        const Http::Response& response = running.stream.response();
        const Sprite sprite = response.ok() ? Sprite::decode(response.body) : Sprite();
        if (sprite)
            _downloadedSprites[id] = sprite;
        // Destroys `running`, so nothing may use it from here on. Erasing before the event lets a
        // listener request again in the freed place.
        cancel(id);
        OnDownloadCompleted(sprite ? id : NoId);
        return;
    }
    running.elapsedTime += Time::delta();
    if (running.elapsedTime >= maxDownloadTime) {
        cancel(id);
        OnDownloadOvertimed(id);
    }
}

} // namespace Tarvend
