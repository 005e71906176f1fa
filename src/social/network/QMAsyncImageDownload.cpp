/*
 * Each request maps to an integer code, and the picture is sought by that code in three places in
 * turn: the map in memory, the cache folder, then the network. Every request joins `_waiting`
 * before its source is chosen, and each successful path ends in `deliver`, which stores the
 * picture and serves all the images waiting for the code.
 */
#include "social/network/QMAsyncImageDownload.h"

#include "core/Constants.h"
#include "engine/io/Codec.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "services/PersistentComponent.h"
#include "social/network/Addresses.h"

namespace Tarvend::Quellmoor {

namespace {

Files::Path cacheFolder() {
    return Files::dataFolder() / "ImageCache";
}

Files::Path cacheFile(int code) {
    return cacheFolder() / fmt::format("{}.txt", code);
}

} // namespace

QMAsyncImageDownload& QMAsyncImageDownload::Instance() {
    return persistentComponent(instance, "QMAsyncImageDownload");
}

int QMAsyncImageDownload::codeOf(std::string_view text) {
    std::uint32_t code = 0;
    // Folds the first four bytes of the digest, the highest first: 01 02 03 04 gives 0x01020304.
    // Changing this would orphan the files already cached under the old codes.
    for (const unsigned char byte : Codec::md5(text).substr(0, sizeof code))
        code = code << 8 | byte;
    return static_cast<int>(code);
}

bool QMAsyncImageDownload::Init() {
    return static_cast<bool>(Files::makeFolder(cacheFolder()));
}

void QMAsyncImageDownload::SetAsyncImage(std::string url, Ref<Image> image, int code) {
    // Drops the image's earlier request, so that a slower, older picture cannot overwrite the new
    // one.
    forget(image);
    _waiting.emplace_back(image, code);
    if (const auto known = m_dicHeadSpr.find(code); known != m_dicHeadSpr.end())
        deliver(known->second, code);
    else
        startRoutine(Files::exists(cacheFile(code)) ? load_Co(std::move(url), code)
                                                    : download_Co(std::move(url), code));
}

void QMAsyncImageDownload::forget(Ref<Image> image) {
    std::erase_if(_waiting, [&](const auto& entry) { return !entry.first || entry.first == image; });
}

Routine QMAsyncImageDownload::load_Co(std::string url, int code) {
    Log::info("[QMAsyncImageDownload] 本地加载:{}", Addresses::withoutQuery(url));
    co_await nextFrame();
    // A file that yields no picture falls through to the download, whose write then replaces it.
    if (const Sprite picture =
            Sprite::decode(Files::read(cacheFile(code)).value_or(""), {}, Constants::LargestPortraitSide))
        deliver(picture, code);
    else
        co_await download_Co(url, code);
}

Routine QMAsyncImageDownload::download_Co(std::string url, int code) {
    Log::info("[QMAsyncImageDownload] 网络下载:{}", Addresses::withoutQuery(url));
    if (!Addresses::isWebAddress(url))
        co_return;
    const Http::Request request = Http::get(url);
    co_await waitUntil([&] { return request.done(); });
    const Sprite picture = request.response().ok()
                               ? Sprite::decode(request.response().body, {}, Constants::LargestPortraitSide)
                               : Sprite();
    // The entry stays in `_waiting` after a failure, so a later success for the same code still
    // reaches the image.
    if (!picture)
        co_return;

    Log::info("[QMAsyncImageDownloader] downloadImage succ");
    // A failed write costs only the disk copy; the picture is delivered all the same.
    if (const auto outcome = Files::writeAtomically(cacheFile(code), picture.encodePng()); !outcome)
        Log::warning("[QMAsyncImageDownloader] not cached: {}", outcome.error);
    deliver(picture, code);
}

void QMAsyncImageDownload::deliver(const Sprite& picture, int code) {
    // On a memory hit `picture` refers to this very map entry, so it is assigned to itself.
    m_dicHeadSpr[code] = picture;
    for (const auto& [image, awaited] : _waiting)
        if (image && awaited == code)
            image->sprite = picture;
    std::erase_if(_waiting, [code](const auto& entry) { return entry.second == code; });
}

} // namespace Tarvend::Quellmoor
