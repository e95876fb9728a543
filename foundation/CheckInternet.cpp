/*
 * Asks the device first, so the blocking probe is skipped without a network.
 */
#include "foundation/CheckInternet.h"

#include "platform/device/NetworkReachability.h"
#include "sdk/ConnectionHandler.h"

bool CheckInternet::InternetAvailable() {
    if (!engine::Network::IsReachable()) return false;
    return Vostrel::ConnectionHandler::CheckForInternetConnection(10000);
}
