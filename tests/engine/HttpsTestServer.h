// A real HTTPS server on 127.0.0.1 for the download tests, started by the test itself:
// Python's http.server wrapped in TLS with a self-signed certificate made by openssl for
// 127.0.0.1 in a temporary directory. Nothing leaves the machine.
//
// It serves the files written with writeFile() and a few paths of its own:
//   /hang            reads the request, notes it (see hangingRequests()), never answers
//   /hop/N           N redirects (302, relative) ending in /hop/0, which answers "landed"
//   /to-http         a redirect to a plain http:// twin of the server, which would answer
//   /stream/NAME     the file NAME without a Content-Length (the body ends at close)
// Missing files answer 404. When python3 or openssl is missing, or the server does not come
// up, isRunning() is false and skipReason() says why.
#pragma once

#include "TempDirectory.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace test {

class HttpsTestServer {
public:
    HttpsTestServer() {
        for (const char* tool : {"python3", "openssl"}) {
            if (!onPath(tool)) {
                mSkipReason = std::string(tool) + " is not installed";
                return;
            }
        }
        // A proxy from the environment must not see the loopback requests.
        ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
        ::setenv("no_proxy", "127.0.0.1,localhost", 1);
        if (!makeCertificate()) {
            mSkipReason = "openssl could not make a certificate";
            return;
        }
        writeText("server.py", kScript);
        std::filesystem::create_directory(mDir.path() / "www");
        if (!start()) {
            mSkipReason = "the python3 HTTPS server did not start";
        }
    }
    ~HttpsTestServer() {
        if (mPid > 0) {
            ::kill(mPid, SIGKILL);
            ::waitpid(mPid, nullptr, 0);
        }
    }
    HttpsTestServer(const HttpsTestServer&) = delete;
    HttpsTestServer& operator=(const HttpsTestServer&) = delete;

    bool isRunning() const { return mPort != 0; }
    const std::string& skipReason() const { return mSkipReason; }
    // The certificate to trust: pass it as the CA file.
    std::string caFile() const { return mDir.file("cert.pem"); }
    // "https://127.0.0.1:PORT" + path; `host` replaces 127.0.0.1 (e.g. a name the certificate
    // does not carry).
    std::string url(const std::string& path, const std::string& host = "127.0.0.1") const {
        return "https://" + host + ":" + std::to_string(mPort) + path;
    }
    void writeFile(const std::string& name, const std::string& bytes) const {
        std::ofstream(mDir.path() / "www" / name, std::ios::binary) << bytes;
    }

    // How many /hang requests the server has received so far.
    int hangingRequests() const {
        std::ifstream log(mDir.file("hangs.log"));
        int count = 0;
        for (std::string line; std::getline(log, line);) {
            ++count;
        }
        return count;
    }
    // Waits (up to 10 s) until the server has received `count` /hang requests in all, so a
    // test knows its transfer is in flight.
    bool waitForHangingRequests(int count) const {
        for (int tries = 0; tries < 1000; ++tries) {
            if (hangingRequests() >= count) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

private:
    static constexpr const char* kScript = R"PY(
import http.server, ssl, sys, threading, time

root, cert, key, hang_log = sys.argv[1:5]

class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=root, **kwargs)

    def log_message(self, *args):
        pass

    def redirect(self, location):
        self.send_response(302)
        self.send_header('Location', location)
        self.send_header('Content-Length', '0')
        self.end_headers()

    def do_GET(self):
        if self.path == '/hang':
            with open(hang_log, 'a') as log:
                log.write('hang\n')
            time.sleep(120)
        elif self.path.startswith('/hop/'):
            hops = int(self.path[5:])
            if hops > 0:
                self.redirect('/hop/%d' % (hops - 1))
            else:
                self.send_response(200)
                self.send_header('Content-Length', '6')
                self.end_headers()
                self.wfile.write(b'landed')
        elif self.path == '/to-http':
            self.redirect('http://127.0.0.1:%d/hop/0' % plain.server_address[1])
        elif self.path.startswith('/stream/'):
            with open(root + '/' + self.path[8:], 'rb') as f:
                body = f.read()
            self.send_response(200)
            self.end_headers()
            self.wfile.write(body)
        else:
            super().do_GET()

class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        pass

plain = Server(('127.0.0.1', 0), Handler)
threading.Thread(target=plain.serve_forever, daemon=True).start()
server = Server(('127.0.0.1', 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
# The handshake happens on the first read, in the connection's own thread, so a client that
# stalls or gives up during it never holds up the others.
server.socket = context.wrap_socket(server.socket, server_side=True,
                                    do_handshake_on_connect=False)
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";

    static bool onPath(const std::string& tool) {
        const char* path = std::getenv("PATH");
        std::string dirs = path ? path : "";
        std::size_t start = 0;
        while (start <= dirs.size()) {
            std::size_t end = dirs.find(':', start);
            end = end == std::string::npos ? dirs.size() : end;
            const std::filesystem::path candidate =
                std::filesystem::path(dirs.substr(start, end - start)) / tool;
            if (::access(candidate.c_str(), X_OK) == 0) {
                return true;
            }
            start = end + 1;
        }
        return false;
    }

    void writeText(const std::string& name, const std::string& text) const {
        std::ofstream(mDir.file(name)) << text;
    }

    // Runs `args` with the output thrown away (or, with `stdoutPipe`, on that descriptor).
    static pid_t spawn(std::vector<std::string> args, int stdoutPipe = -1) {
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (stdoutPipe >= 0) {
            posix_spawn_file_actions_adddup2(&actions, stdoutPipe, STDOUT_FILENO);
        } else {
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        }
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    bool makeCertificate() const {
        const pid_t pid = spawn({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                                 "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2", "-subj",
                                 "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                                 "-keyout", mDir.file("key.pem"), "-out", mDir.file("cert.pem")});
        int status = 0;
        return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    }

    // Waits for the port the server prints once it listens; end of output means it failed.
    bool start() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            return false;
        }
        mPid = spawn({"python3", mDir.file("server.py"), (mDir.path() / "www").string(),
                      mDir.file("cert.pem"), mDir.file("key.pem"), mDir.file("hangs.log")},
                     fds[1]);
        ::close(fds[1]);
        std::string line;
        char c = 0;
        while (mPid > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') {
            line += c;
        }
        ::close(fds[0]);
        mPort = line.empty() ? 0 : std::atoi(line.c_str());
        return mPort != 0;
    }

    TempDirectory mDir;
    std::string mSkipReason;
    pid_t mPid = -1;
    int mPort = 0;
};

} // namespace test
