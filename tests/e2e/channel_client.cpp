// channel_client.cpp: asks a running Corvane over its restore socket to come forward, as another program could.
//
// Usage: channel_client <socket path>. Runs as whichever user starts it, which is the
// point: the end-to-end tests start it as another user. Exit codes:
//   0  the instance answered that it restored its window
//   3  the socket could not be reached or connected to
//   4  connected, but no answer came (the instance dropped us)
#include "restore_channel.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char *argv[])
{
    if (argc != 2 || std::strlen(argv[1]) >= sizeof(sockaddr_un::sun_path))
        return 2;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, argv[1]);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        std::perror("connect");
        return 3;
    }
    const QByteArray &request = corvane::kRestoreRequest;
    if (::send(fd, request.constData(), static_cast<std::size_t>(request.size()), MSG_NOSIGNAL)
        != request.size())
        return 4;
    std::string reply;
    char buffer[64];
    pollfd p{fd, POLLIN, 0};
    // Twice the time the instance grants a client, so that only a dropped client fails.
    const int waitMs = 2 * static_cast<int>(corvane::kRequestTimeout.count());
    while (::poll(&p, 1, waitMs) > 0) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        reply.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return reply == corvane::kRestoreAnswer.toStdString() ? 0 : 4;
}
