#pragma once
// The mail transport over libcurl: SMTP with STARTTLS required, the certificate checked, the
// login from the server settings, and both time limits applied. Only the app links it. libcurl is
// loaded on the first send (on whichever thread sends), not at launch; a send without it fails
// and says why.
#include <memory>

#include "engine/net/mail.h"

namespace engine {

std::shared_ptr<MailTransport> makeCurlMailTransport();

}  // namespace engine
