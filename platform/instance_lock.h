// One running copy per lock name. The holder keeps an flock on a file named after the lock and
// listens on a Unix socket beside it; a second copy that cannot take the lock knocks on that socket
// so the running copy can bring its window to the front, and then gives up.
//
// An flock belongs to the open file, which a forked child shares: a child that outlived the holder
// (a helper process still running when the game was killed) would keep the lock, and every later
// start would find the game "already running". So a forked child closes its copies of the lock's
// files as it starts and holds nothing.
#pragma once
#include <string>
#include <vector>

namespace plat {

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when this copy may run: it now holds the lock, or the lock file could not be made at all
    // (then nothing is held and a second copy is not kept out). False when another holder has it.
    bool Acquire(const std::string& name);
    void Release();
    bool Held() const { return lockFd_ >= 0; }

    // Takes the raise requests that arrived since the last call without waiting. True when at least
    // one did.
    bool PollRaiseRequest();

    // The child's side of fork() for every held lock: closes its copies of the lock's files and
    // forgets them. Installed with pthread_atfork when a lock is first taken.
    static void LetGoInForkedChild();

    // "Sample Game:KuMutex" -> "Sample_Game_KuMutex": anything outside [A-Za-z0-9._-] becomes '_'.
    static std::string SanitizeName(const std::string& name);
    // $XDG_RUNTIME_DIR/<name>.lock, or /tmp/<name>-<uid>.lock without a usable runtime folder.
    static std::string LockPath(const std::string& name);
    // The holder's socket: the lock path with ".sock" in place of ".lock".
    static std::string SocketPath(const std::string& name);

private:
    void Listen(const std::string& socketPath);

    int lockFd_ = -1;
    int listenFd_ = -1;
    std::string socketPath_;
    // Connections accepted before their byte arrived.
    std::vector<int> pending_;
};

// Asks the copy holding the named lock to raise its window. False when nobody answers.
bool AskInstanceToRaise(const std::string& name);

}  // namespace plat
