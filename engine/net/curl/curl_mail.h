#pragma once
// The mail transport over libcurl: SMTP with STARTTLS required, the certificate checked, the
// login from the server settings, and both time limits applied. Only the app links it.
#include <memory>

#include "engine/net/mail.h"

namespace engine {

// Call on the main thread, before any worker sends (libcurl's global set-up is not thread-safe).
std::shared_ptr<MailTransport> makeCurlMailTransport();

}  // namespace engine
