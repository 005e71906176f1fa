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
    /// Lets go of an image that is to show something else than the picture it waits for.
    void forget(Ref<Image> image);

private:
    void onCreate() override { Init(); }
    Routine load_Co(std::string url, int code);
    Routine download_Co(std::string url, int code);
    void deliver(const Sprite& picture, int code);

    static inline Ref<QMAsyncImageDownload> instance;
    std::map<int, Sprite> m_dicHeadSpr;
    std::vector<std::pair<Ref<Image>, int>> _waiting; // Each image once, with the code last asked for it.
};

} // namespace Tarvend::Quellmoor
