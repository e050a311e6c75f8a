// DownloadLinkImageGame: the promotion for another game, fetched once per run from three
// small remote files: an enable flag, a link and a picture. The link travels with the
// "moreGame" message of the setting and pause dialogs; the picture sits above the pause
// dialog. Whatever fails, the game goes on without a link or without a picture, silently.
//
// A reference-counted object, not a node: made by the first getInstance() (the main menu,
// when it is built), whose reference the instance slot keeps until destroyInstance(); the
// application lets go of it when it ends (GameApp's destructor), tests between cases. Requests
// go to the installed eng::HttpClient, each handler holding the object; their handlers, and so
// every write of the link and the picture, run on the main thread inside the frame loop,
// where the dialogs read them.
#pragma once

#include "engine/HttpClient.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

class DownloadLinkImageGame : public eng::Ref {
public:
    // The largest bodies worth taking, in bytes: the flag and the link are a line of text.
    static constexpr std::size_t kTextBodyLimit = 4 * 1024;
    static constexpr std::size_t kImageBodyLimit = 2 * 1024 * 1024;
    // The largest picture taken, in pixels a side: more than the pause dialog ever shows.
    static constexpr int kImageSideLimit = 2048;

    // The HTTPS addresses of the three files, set by the host before the first
    // getInstance(). An empty or non-HTTPS one (the default) makes its request fail at once.
    static void setAddresses(std::string flagUrl, std::string linkUrl, std::string imageUrl);
    // The body cap of each address set, for the HTTP client's transport.
    static std::map<std::string, std::size_t> getBodyLimits();

    // Makes the singleton and starts the flag request on the first call; later calls return
    // the same object and start nothing.
    static DownloadLinkImageGame* getInstance();
    // Gives up the slot's reference (the application's end, tests): the next getInstance()
    // starts afresh. Requests in flight keep the old object alive until they are answered or
    // dropped.
    static void destroyInstance();

    // The slot: the object getInstance() made, holding one reference; null before and after.
    static DownloadLinkImageGame* instance;

    // The promotion link exactly as downloaded; empty while none has arrived.
    std::string getLinkGame() const { return mLinkGame; }
    // The promotion picture, a PNG or JPEG of 1 to kImageSideLimit pixels a side whose every
    // row decodes; null while none has arrived. A bigger one is refused from its header, before
    // any decoding; a damaged one is refused as a failed download. The holder keeps its
    // reference: a dialog may re-parent and scale the sprite.
    eng::Sprite* getImageGame() const { return mImageGame.get(); }

private:
    void initCheckEnableDownload(eng::HttpClient& client);
    void initDownloadFileTxt(eng::HttpClient& client);
    void initDownloadImage(eng::HttpClient& client);
    void onFileTxtCheckEnableDownload(eng::HttpClient& client, const eng::HttpResponse& response);
    void onFileTxtDownLoaded(eng::HttpClient& client, const eng::HttpResponse& response);
    void onImageDownLoaded(eng::HttpClient& client, const eng::HttpResponse& response);
    // A downloaded picture that passed the check becomes the promotion's sprite.
    void takeImage(std::vector<unsigned char> bytes);

    eng::RefPtr<eng::Sprite> mImageGame;
    std::string mLinkGame;
};
