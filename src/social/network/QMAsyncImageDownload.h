#pragma once

#include "helpers/Engine.h"

#include <map>

namespace Tarvend::Quellmoor {

/// Puts remote pictures into images, and keeps each in memory and on disk so that it is fetched only once.
class QMAsyncImageDownload : public Component {
public:
    /// Made at its first use.
    static QMAsyncImageDownload& Instance();
    static QMAsyncImageDownload& GetInstance() { return Instance(); }
    /// A code for a picture, such as from its owner's id. It is the same in every run.
    static int codeOf(std::string_view text);

    /// Makes the cache's folder.
    bool Init();
    /// At once when the picture is in memory, else on a later frame. A failure leaves the image as it is.
    void SetAsyncImage(std::string url, Ref<Image> image, int code);
    void SetAsyncImage(const std::string& url, Ref<Image> image) { SetAsyncImage(url, image, codeOf(url)); }

private:
    void onCreate() override { Init(); }
    Routine load_Co(std::string url, Ref<Image> image, int code);
    Routine download_Co(std::string url, Ref<Image> image, int code);
    void deliver(const Sprite& picture, Ref<Image> image, int code);

    static inline Ref<QMAsyncImageDownload> instance;
    std::map<int, Sprite> m_dicHeadSpr;
    std::map<const Image*, int> _awaited; // The code last asked for, since images are reused while they wait.
};

} // namespace Tarvend::Quellmoor
