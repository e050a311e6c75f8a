#include "platform/DownloadLinkImageGame.h"

#include "engine/PictureCheck.h"
#include "engine/Texture2D.h"

#include <utility>
#include <vector>

namespace {

struct Addresses {
    std::string flag;
    std::string link;
    std::string image;
};

Addresses& addresses() {
    static Addresses value;
    return value;
}

// Names the downloaded picture in the texture cache.
const std::string kImageTextureKey = "DownloadLinkImageGame/image";

} // namespace

DownloadLinkImageGame* DownloadLinkImageGame::instance = nullptr;

void DownloadLinkImageGame::setAddresses(std::string flagUrl, std::string linkUrl,
                                         std::string imageUrl) {
    addresses() = {std::move(flagUrl), std::move(linkUrl), std::move(imageUrl)};
}

std::map<std::string, std::size_t> DownloadLinkImageGame::getBodyLimits() {
    std::map<std::string, std::size_t> limits;
    // The picture first: an address shared with a text file keeps the larger cap.
    limits.emplace(addresses().image, kImageBodyLimit);
    limits.emplace(addresses().flag, kTextBodyLimit);
    limits.emplace(addresses().link, kTextBodyLimit);
    limits.erase("");
    return limits;
}

DownloadLinkImageGame* DownloadLinkImageGame::getInstance() {
    if (!instance) {
        // Its first reference is the slot's.
        auto* made = new DownloadLinkImageGame();
        made->initCheckEnableDownload(eng::HttpClient::getInstance());
        instance = made;
    }
    return instance;
}

void DownloadLinkImageGame::destroyInstance() {
    if (instance) {
        std::exchange(instance, nullptr)->release();
    }
}

// Each handler holds the object, so an answer never reaches a destroyed one; the client it
// came from outlives the handlers it keeps.
void DownloadLinkImageGame::initCheckEnableDownload(eng::HttpClient& client) {
    client.get(addresses().flag, [self = eng::RefPtr(this), &client](const eng::HttpResponse& r) {
        self->onFileTxtCheckEnableDownload(client, r);
    });
}

void DownloadLinkImageGame::initDownloadFileTxt(eng::HttpClient& client) {
    client.get(addresses().link, [self = eng::RefPtr(this), &client](const eng::HttpResponse& r) {
        self->onFileTxtDownLoaded(client, r);
    });
}

void DownloadLinkImageGame::initDownloadImage(eng::HttpClient& client) {
    client.get(addresses().image, [self = eng::RefPtr(this), &client](const eng::HttpResponse& r) {
        self->onImageDownLoaded(client, r);
    });
}

void DownloadLinkImageGame::onFileTxtCheckEnableDownload(eng::HttpClient& client,
                                                         const eng::HttpResponse& response) {
    if (!response.succeeded) {
        return;
    }
    const std::string flag(response.body.begin(), response.body.end());
    // The link is wanted whatever the flag says, and is queued before the picture.
    initDownloadFileTxt(client);
    if (flag == "true") {
        initDownloadImage(client);
    }
}

void DownloadLinkImageGame::onFileTxtDownLoaded(eng::HttpClient&,
                                                const eng::HttpResponse& response) {
    if (mLinkGame.empty() && response.succeeded) {
        mLinkGame.assign(response.body.begin(), response.body.end());
    }
}

// Decoded whole once before it is taken, so that what is taken is what the backend can draw
// when the pause dialog first shows it (the backend decodes it again then). In the browser
// the verdict comes between two frames; the handler holds the object until then.
void DownloadLinkImageGame::onImageDownLoaded(eng::HttpClient&, const eng::HttpResponse& response) {
    if (mImageGame || !response.succeeded) {
        return;
    }
    eng::checkPicture({response.body.begin(), response.body.end()}, kImageSideLimit,
                      [self = eng::RefPtr(this)](const eng::PictureCheck& check,
                                                 std::vector<unsigned char> bytes) {
                          if (check.accepted) {
                              self->takeImage(std::move(bytes));
                          }
                      });
}

void DownloadLinkImageGame::takeImage(std::vector<unsigned char> bytes) {
    if (mImageGame) {
        return;
    }
    eng::Texture2D* texture =
        eng::TextureCache::getInstance().addImageData(kImageTextureKey, std::move(bytes));
    if (!texture) {
        return;
    }
    eng::Sprite* sprite = eng::Sprite::createWithTexture(texture);
    if (sprite->getContentSize().width > 0) {
        mImageGame = sprite;
    }
}
