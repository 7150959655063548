/*
 * Finds how this machine can be named to others: the first suitable entry in the system's
 * interface list, and the host name. If the system call fails, the address stays at loopback and
 * the name is empty.
 */
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "platform/tcp/tcp_client.h"

namespace tw {

std::string OwnIPv4Address() {
    std::string found = "127.0.0.1";
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return found;
    for (const ifaddrs* item = list; item; item = item->ifa_next) {
        // An interface without an address has a null ifa_addr.
        if (!item->ifa_addr || item->ifa_addr->sa_family != AF_INET) continue;
        if ((item->ifa_flags & IFF_LOOPBACK) || !(item->ifa_flags & IFF_UP)) continue;
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(item->ifa_addr)->sin_addr, text,
                  sizeof text);
        found = text;
        break;
    }
    freeifaddrs(list);
    return found;
}

std::string OwnComputerName() {
    char name[HOST_NAME_MAX + 1] = {};
    // The last byte is kept out of reach, so the name stays terminated even if it is cut.
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

}  // namespace tw
