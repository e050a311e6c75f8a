// HttpsUrl: the one test of whether an address may be downloaded from at all, shared by the
// desktop's libcurl transport, the browser's fetch client and the desktop host's link
// opener.
#pragma once

#include <string>

namespace eng {

// True for an absolute "https://" URL (scheme in any case) with something after the scheme.
bool isHttpsUrl(const std::string& url);

} // namespace eng
