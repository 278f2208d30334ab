#include "platform/instance_lock.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "platform/quote.h"
#include "platform/standard_error.h"

namespace plat {

namespace {

constexpr char kRaiseRequest = 'R';
// A knock that never sends its byte keeps its slot; a handful is plenty for people double-clicking.
constexpr size_t kMaxPending = 8;

// The locks this process holds, for a forked child to let go of (see LetGoInForkedChild).
std::array<std::atomic<InstanceLock*>, 8> g_held{};

void Remember(InstanceLock* lock) {
    static const bool registered = pthread_atfork(nullptr, nullptr, &InstanceLock::LetGoInForkedChild) == 0;
    (void)registered;
    for (auto& slot : g_held) {
        InstanceLock* empty = nullptr;
        if (slot.compare_exchange_strong(empty, lock)) return;
    }
}

void Forget(InstanceLock* lock) {
    for (auto& slot : g_held) {
        InstanceLock* mine = lock;
        slot.compare_exchange_strong(mine, nullptr);
    }
}

bool FillAddress(const std::string& path, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, path.data(), path.size());
    return true;
}

std::string BasePath(const std::string& name) {
    const std::string base = InstanceLock::SanitizeName(name);
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    struct stat st;
    if (dir && *dir && stat(dir, &st) == 0 && S_ISDIR(st.st_mode)) {
        std::string folder(dir);
        if (folder.back() != '/') folder += '/';
        return folder + base;
    }
    // /tmp is shared by every user: the uid keeps one user's copy from locking out another's.
    return "/tmp/" + base + "-" + std::to_string(getuid());
}

}  // namespace

InstanceLock::~InstanceLock() { Release(); }

std::string InstanceLock::SanitizeName(const std::string& name) {
    std::string out;
    out.reserve(name.size());
    for (const char c : name) {
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                          c == '_' || c == '-';
        out += keep ? c : '_';
    }
    return out.empty() ? std::string("instance") : out;
}

std::string InstanceLock::LockPath(const std::string& name) { return BasePath(name) + ".lock"; }

std::string InstanceLock::SocketPath(const std::string& name) { return BasePath(name) + ".sock"; }

bool InstanceLock::Acquire(const std::string& name) {
    Release();
    const std::string path = LockPath(name);
    // O_NOFOLLOW: in the /tmp fallback someone else could have planted a link under our name.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        const int err = errno;
        Say("cannot open the lock file " + QuoteName(path) + ": " + std::strerror(err));
        return true;
    }
    int rc;
    do {
        rc = flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int err = errno;
        close(fd);
        if (err == EWOULDBLOCK) return false;
        Say("cannot lock " + QuoteName(path) + ": " + std::strerror(err));
        return true;
    }
    // The lock file stays behind on release: removing it would let a copy that opened the old file
    // and one that creates a new one both "hold" the lock.
    lockFd_ = fd;
    Listen(SocketPath(name));
    Remember(this);
    return true;
}

void InstanceLock::Listen(const std::string& socketPath) {
    sockaddr_un addr;
    if (!FillAddress(socketPath, addr)) return;  // too long for a socket address: no raise requests
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    // A socket left there belongs to a holder that died without cleaning up: we hold the lock now.
    struct stat st;
    if (lstat(socketPath.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) unlink(socketPath.c_str());
    if (bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(fd, static_cast<int>(kMaxPending)) != 0) {
        close(fd);
        return;
    }
    listenFd_ = fd;
    socketPath_ = socketPath;
    pending_.reserve(kMaxPending);
}

void InstanceLock::Release() {
    Forget(this);
    for (const int fd : pending_) close(fd);
    pending_.clear();
    if (listenFd_ >= 0) {
        // Unlinked while the lock is still ours, so the socket of the next holder is never removed.
        close(listenFd_);
        unlink(socketPath_.c_str());
        listenFd_ = -1;
        socketPath_.clear();
    }
    if (lockFd_ >= 0) {
        close(lockFd_);
        lockFd_ = -1;
    }
}

// Runs in a forked child before fork() returns there: only the calling thread exists and nothing may
// allocate or free. The copies are closed, not unlocked: unlocking would free the holder's lock too.
void InstanceLock::LetGoInForkedChild() {
    for (auto& slot : g_held) {
        InstanceLock* lock = slot.exchange(nullptr);
        if (!lock) continue;
        for (const int fd : lock->pending_) close(fd);
        lock->pending_.clear();  // keeps its memory
        if (lock->listenFd_ >= 0) close(lock->listenFd_);
        if (lock->lockFd_ >= 0) close(lock->lockFd_);
        lock->listenFd_ = -1;
        lock->lockFd_ = -1;
        lock->socketPath_.clear();  // the holder's socket is not the child's to remove
    }
}

bool InstanceLock::PollRaiseRequest() {
    if (listenFd_ < 0) return false;
    for (;;) {
        const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) break;
        if (pending_.size() >= kMaxPending) {
            close(fd);
            continue;
        }
        pending_.push_back(fd);
    }
    bool raise = false;
    for (size_t i = 0; i < pending_.size();) {
        char buffer[16];
        const ssize_t n = recv(pending_[i], buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            ++i;  // connected, byte still on its way
            continue;
        }
        if (n > 0 && std::memchr(buffer, kRaiseRequest, static_cast<size_t>(n))) raise = true;
        close(pending_[i]);
        pending_.erase(pending_.begin() + static_cast<ptrdiff_t>(i));
    }
    return raise;
}

bool AskInstanceToRaise(const std::string& name) {
    sockaddr_un addr;
    if (!FillAddress(InstanceLock::SocketPath(name), addr)) return false;
    // Non-blocking: a holder that has stopped accepting must not hang the copy that is giving up.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool sent = false;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0)
        sent = send(fd, &kRaiseRequest, 1, MSG_NOSIGNAL) == 1;
    close(fd);
    return sent;
}

}  // namespace plat
