#include "support/private_spooler.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

extern char** environ;

#include "support/process.h"

namespace beam::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Each waiting loop here sleeps this long between two checks, so a wait can overrun its deadline
// by about one interval and one check.
constexpr std::chrono::milliseconds kPollInterval{20};

const fs::path kCupsPdfBackend = "/usr/lib/cups/backend/cups-pdf";
const fs::path kCupsPdfPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
// cups-pdf reads its configuration from here alone: the global one, or a queue's own.
const fs::path kCupsPdfConfigurations = "/etc/cups";

// The one backend of the private spooler. Its device URI names the directory the job
// goes to (capture:/some/dir); the copy appears under its final name only when whole.
constexpr std::string_view kCaptureBackend = R"(#!/bin/sh
if [ $# -eq 0 ]; then
  echo 'direct capture "Unknown" "Job capture"'
  exit 0
fi
dir=${DEVICE_URI#capture:}
part="$dir/.job-$1.part"
printf 'copies=%s\n%s\n' "$4" "$5" >"$dir/job-$1.options"
if [ $# -ge 6 ]; then
  cat -- "$6" >"$part" || exit 1
else
  cat >"$part" || exit 1
fi
mv -- "$part" "$dir/job-$1.raw"
)";

bool writeFile(const fs::path& path, std::string_view text, fs::perms perms) {
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) return false;
  }
  // The inner block has closed the file by now. The permissions replace the whole mode, so the
  // result does not depend on the umask.
  std::error_code error;
  fs::permissions(path, perms, error);
  return !error;
}

// A file that cannot be opened reads as an empty string, so callers that must tell missing from
// empty test for existence first.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Client programs live in sbin or bin depending on the system; PATH may lack sbin.
std::string clientPath(const std::string& name) {
  // A name with a slash is already a path and is not searched for.
  if (name.find('/') != std::string::npos) return name;
  for (const char* dir : {"/usr/sbin/", "/usr/bin/", "/sbin/", "/bin/"}) {
    std::string path = dir + name;
    if (access(path.c_str(), X_OK) == 0) return path;
  }
  return name;
}

// A program's environment with CUPS_SERVER pointing at the socket and a home of the
// spooler's own, where the user's lpoptions cannot choose another destination.
std::vector<std::string> environmentFor(const fs::path& socket) {
  std::vector<std::string> env = programEnvironment(socket.parent_path() / "home");
  env.push_back("CUPS_SERVER=" + socket.string());
  return env;
}

// Tries a real connection instead of looking for the socket file, because a killed cupsd leaves
// its file behind and a restart would take that for a listening daemon.
bool canConnect(const fs::path& socketPath) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The address was zeroed and one byte is held back, so the path always ends in a null.
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
  const bool connected =
      connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  close(fd);
  return connected;
}

// A temporary directory whose socket path still fits a sockaddr_un. Run as root, it is
// also open to the spooler's own group, as the spool directory of an installed spooler
// is: the filters of a driver queue run as that group's user and read the job there.
fs::path makeRoot() {
  fs::path base = fs::temp_directory_path();
  if (base.string().size() > 60) base = "/tmp";
  std::string pattern = (base / "beam-spooler-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  if (const group* spoolerGroup = getgrnam("lp"); geteuid() == 0 && spoolerGroup != nullptr) {
    if (chown(pattern.c_str(), 0, spoolerGroup->gr_gid) == 0) chmod(pattern.c_str(), 0710);
  }
  return pattern;
}

}  // namespace

bool PrivateSpooler::installed() {
  return access(std::string(kCupsd).c_str(), X_OK) == 0;
}

PrivateSpooler::PrivateSpooler() : PrivateSpooler(Options{}) {}

// The chain stops at the first step that fails. start() records its own reason in problem_, but
// the queue commands return only a bool, hence the general text. After a failure the directory,
// and a daemon that did start, remain until stop().
PrivateSpooler::PrivateSpooler(const Options& options) {
  running_ = start(options) && addQueue(kDefaultQueue) && setDefault(kDefaultQueue);
  if (!running_ && problem_.empty()) problem_ = "the default queue could not be set up";
}

PrivateSpooler::~PrivateSpooler() {
  stop();
}

bool PrivateSpooler::start(const Options& options) {
  loopbackPort_ = options.loopbackPort;
  root_ = makeRoot();
  if (root_.empty()) {
    problem_ = std::string("no temporary directory: ") + std::strerror(errno);
    return false;
  }
  // The spooler's group may pass through the directory, to its filters and the job; the
  // socket, which would let it run the spooler, is in a folder of root's alone.
  socketPath_ = root_ / "private" / "cups.sock";
  jobDirectory_ = root_ / "jobs";
  errorLog_ = root_ / "log" / "error_log";
  if (!writeConfiguration(options)) {
    problem_ = "could not write the spooler's configuration in " + root_.string();
    return false;
  }
  startDeadline_ = options.startDeadline;
  return launch();
}

// Starts cupsd on the configuration already on disk, for the first start and for every restart
// alike. The log is opened for appending, so the output of an earlier run stays readable.
bool PrivateSpooler::launch() {
  const int log =
      open((root_ / "log" / "cupsd.out").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (log < 0) {
    problem_ = "could not open the spooler's log";
    return false;
  }
  // With -f cupsd stays in the foreground, so the process id kept here remains the daemon's own
  // and can be signalled and waited for.
  cupsd_ = startProcess({std::string(kCupsd), "-f", "-c", (root_ / "etc" / "cupsd.conf").string(),
                         "-s", (root_ / "etc" / "cups-files.conf").string()},
                        environmentFor(socketPath_), log);
  close(log);
  if (cupsd_ < 0) {
    problem_ = "could not start cupsd";
    return false;
  }
  return waitForSocket(startDeadline_);
}

// Keeps the directory, and with it the configuration, queues and jobs of the previous run, so no
// queue is added again. A daemon still running is killed outright first. After stop() there is no
// directory left and the answer is false.
bool PrivateSpooler::restart() {
  if (root_.empty()) return false;
  if (cupsd_ > 0) crash();
  problem_.clear();
  running_ = launch();
  return running_;
}

bool PrivateSpooler::writeConfiguration(const Options& options) {
  std::error_code error;
  for (const char* dir : {"etc", "spool", "spool/tmp", "cache", "state", "log", "jobs", "bin",
                          "bin/backend", "home", "private"}) {
    fs::create_directories(root_ / dir, error);
    if (error) return false;
  }
  fs::permissions(root_ / "private", fs::perms::owner_all, error);
  if (error) return false;
  // cupsd runs helpers from ServerBin; only the backend is ours, the rest is the system's.
  const fs::path stock = "/usr/lib/cups";
  for (const char* dir : {"daemon", "filter", "notifier", "monitor", "driver", "command"}) {
    if (fs::exists(stock / dir))
      fs::create_directory_symlink(stock / dir, root_ / "bin" / dir, error);
    if (error) return false;
  }
  // A backend that is root's and no one else's may run as root, which the job directory
  // needs; cupsd refuses a backend in a directory that others could write to.
  if (!writeFile(root_ / "bin" / "backend" / "capture", kCaptureBackend, fs::perms::owner_all)) {
    return false;
  }
  // The system's IPP backend, for a queue that forwards to another spooler, and
  // cups-pdf's: a copy of root's alone, like the capture backend, runs as root, who can
  // reach this directory.
  for (const char* backend : {"ipp", "cups-pdf"}) {
    if (!fs::exists(stock / "backend" / backend)) continue;
    const fs::path copy = root_ / "bin" / "backend" / backend;
    fs::copy_file(stock / "backend" / backend, copy, error);
    if (!error) fs::permissions(copy, fs::perms::owner_all, error);
    if (error) return false;
  }

  std::ostringstream daemon;
  daemon << "Listen " << socketPath_.string() << "\n";
  if (options.loopbackPort > 0) daemon << "Listen 127.0.0.1:" << options.loopbackPort << "\n";
  daemon << "Browsing No\n"
         << "WebInterface No\n"
         << "LogLevel info\n"
         // A failing job is dropped; the default stops the queue with the job still in it.
         << "ErrorPolicy abort-job\n"
         // Queues and jobs are written down at once, so that a spooler killed and started
         // again finds them; by default they wait up to half a minute.
         << "DirtyCleanInterval 0\n"
         << "DefaultAuthType None\n";
  if (options.maxRequestSize > 0) daemon << "MaxRequestSize " << options.maxRequestSize << "\n";
  if (options.clientTimeoutSeconds > 0)
    daemon << "Timeout " << options.clientTimeoutSeconds << "\n";
  // Only this test can reach the socket, which lives in a directory of mode 0700.
  daemon << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
         << "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";

  std::ostringstream files;
  files << "ServerRoot " << (root_ / "etc").string() << "\n"
        << "RequestRoot " << (root_ / "spool").string() << "\n"
        << "TempDir " << (root_ / "spool" / "tmp").string() << "\n"
        << "CacheDir " << (root_ / "cache").string() << "\n"
        << "StateDir " << (root_ / "state").string() << "\n"
        << "ServerBin " << (root_ / "bin").string() << "\n"
        << "ErrorLog " << errorLog_.string() << "\n"
        << "AccessLog " << (root_ / "log" / "access_log").string() << "\n"
        << "PageLog " << (root_ / "log" / "page_log").string() << "\n"
        << "FileDevice No\n"
        << "SystemGroup root\n";

  const fs::perms readable = fs::perms::owner_read | fs::perms::owner_write |
                             fs::perms::group_read | fs::perms::others_read;
  return writeFile(root_ / "etc" / "cupsd.conf", daemon.str(), readable) &&
         writeFile(root_ / "etc" / "cups-files.conf", files.str(), readable);
}

// Polls until the socket accepts a connection, the daemon ends or the time is up. On a timeout
// cupsd_ keeps its value, so that stop() can still end the slow daemon.
bool PrivateSpooler::waitForSocket(std::chrono::milliseconds deadline) {
  const auto end = Clock::now() + deadline;
  while (Clock::now() < end) {
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the child runs and its id once it has ended. That call
    // also reaps it, so the id is cleared at once: it may be reused, and a later kill could hit
    // another process. The logs are copied into the message because they vanish with the
    // directory.
    if (waitpid(cupsd_, &status, WNOHANG) == cupsd_) {
      cupsd_ = -1;
      problem_ =
          "cupsd ended at start-up: " + readFile(root_ / "log" / "cupsd.out") + readFile(errorLog_);
      return false;
    }
    if (canConnect(socketPath_)) return true;
    std::this_thread::sleep_for(kPollInterval);
  }
  problem_ = "cupsd did not listen on " + socketPath_.string() + " in time";
  return false;
}

void PrivateSpooler::stop() {
  if (cupsd_ > 0) {
    kill(cupsd_, SIGCONT);  // a hung spooler must hear the end too
    kill(cupsd_, SIGTERM);
    const auto end = Clock::now() + std::chrono::seconds(5);
    int status = 0;
    while (waitpid(cupsd_, &status, WNOHANG) == 0) {
      if (Clock::now() >= end) {
        kill(cupsd_, SIGKILL);
        waitpid(cupsd_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(kPollInterval);
    }
    cupsd_ = -1;
  }
  running_ = false;
  for (const fs::path& file : systemFiles_) {
    std::error_code ignored;
    fs::remove(file, ignored);
  }
  systemFiles_.clear();
  if (!root_.empty()) {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
    root_.clear();
  }
}

// A stopped process keeps its socket open, so clients can still connect but get no answer until
// resume(). running_ stays true meanwhile.
void PrivateSpooler::hang() {
  if (cupsd_ > 0) kill(cupsd_, SIGSTOP);
}

void PrivateSpooler::resume() {
  if (cupsd_ > 0) kill(cupsd_, SIGCONT);
}

// SIGKILL gives cupsd no chance to save anything; what a restart finds is what was already written
// down. The directory stays for that restart.
void PrivateSpooler::crash() {
  if (cupsd_ <= 0) return;
  kill(cupsd_, SIGKILL);
  waitForProcess(cupsd_);
  cupsd_ = -1;
  running_ = false;
}

void PrivateSpooler::exportServer() const {
  setenv("CUPS_SERVER", socketPath_.c_str(), 1);
  setenv("HOME", (root_ / "home").c_str(), 1);
  // These would choose a destination other than the spooler's default.
  unsetenv("PRINTER");
  unsetenv("LPDEST");
}

// Gives the client's exit status, or -1 for an empty command. Only the first argument is resolved
// to a path. The output holds standard output followed by the errors, not interleaved.
int PrivateSpooler::runClient(const std::vector<std::string>& argv, std::string* output) const {
  if (argv.empty()) return -1;
  std::vector<std::string> args = argv;
  args.front() = clientPath(args.front());
  ProcessResult result = runProcess(args, {}, environmentFor(socketPath_));
  if (output != nullptr) *output = result.output + result.errors;
  return result.status;
}

// The URI's scheme selects the capture backend and the rest is the directory it writes to. -E has
// to follow -p: there it enables the queue and lets it accept jobs, while before -p it would ask
// for encryption. Without a driver the job passes through unconverted.
bool PrivateSpooler::addQueue(std::string_view name) {
  return runClient({"lpadmin", "-p", std::string(name), "-E", "-v",
                    "capture:" + jobDirectory_.string()}) == 0;
}

bool PrivateSpooler::addPdfQueue(std::string_view name, std::string_view pageSize) {
  // A driver queue whose one filter takes PDF as it is: the job reaches the backend as
  // the PDF the program sent.
  return addDriverQueue(name, pageSize, "application/pdf");
}

// The cupsFilter2 line names the same type as source and result, with cost 0 and "-" for no filter
// program, so a job of that format goes through unchanged. The page size must be Letter or A4, the
// two choices the driver defines. Sizes are in points, 72 to the inch: Letter's 8.5 by 11 inches
// are 612 by 792.
bool PrivateSpooler::addDriverQueue(std::string_view name, std::string_view pageSize,
                                    std::string_view format) {
  std::ostringstream ppd;
  ppd << "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
      << "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n"
      << "*PCFileName: \"BEAMPDF.PPD\"\n*Manufacturer: \"Test\"\n*Product: \"(PDF)\"\n"
      << "*ModelName: \"Test PDF\"\n*ShortNickName: \"Test PDF\"\n*NickName: \"Test PDF\"\n"
      << "*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: False\n"
      << "*DefaultColorSpace: Gray\n*FileSystem: False\n*Throughput: \"1\"\n"
      << "*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n"
      << "*cupsFilter2: \"" << format << " " << format << " 0 -\"\n"
      << "*OpenUI *PageSize: PickOne\n*DefaultPageSize: " << pageSize << "\n"
      << "*PageSize Letter: \"<</PageSize[612 792]>>setpagedevice\"\n"
      << "*PageSize A4: \"<</PageSize[595 842]>>setpagedevice\"\n*CloseUI: *PageSize\n"
      << "*OpenUI *PageRegion: PickOne\n*DefaultPageRegion: " << pageSize << "\n"
      << "*PageRegion Letter: \"<</PageSize[612 792]>>setpagedevice\"\n"
      << "*PageRegion A4: \"<</PageSize[595 842]>>setpagedevice\"\n*CloseUI: *PageRegion\n"
      << "*DefaultImageableArea: " << pageSize << "\n"
      << "*ImageableArea Letter: \"18 36 594 756\"\n*ImageableArea A4: \"18 36 577 806\"\n"
      << "*DefaultPaperDimension: " << pageSize << "\n"
      << "*PaperDimension Letter: \"612 792\"\n*PaperDimension A4: \"595 842\"\n";
  // Named after the queue, so the drivers of several queues do not overwrite each other.
  const fs::path file = root_ / (std::string(name) + ".ppd");
  if (!writeFile(file, ppd.str(), fs::perms::owner_read | fs::perms::owner_write)) return false;
  return runClient({"lpadmin", "-p", std::string(name), "-E", "-v",
                    "capture:" + jobDirectory_.string(), "-P", file.string()}) == 0;
}

bool PrivateSpooler::cupsPdfInstalled() {
  return fs::exists(kCupsPdfBackend) && fs::exists(kCupsPdfPpd) &&
         access(kCupsPdfConfigurations.c_str(), W_OK) == 0;
}

bool PrivateSpooler::addDefaultCupsPdfQueue(const fs::path& directory) {
  if (!cupsPdfInstalled()) return false;
  // Named after this spooler's directory, so that no other spooler's queue shares it.
  // cups-pdf finds its configuration by the name the device URI gives it.
  const std::string queue = root_.filename().string();
  const fs::path configuration = kCupsPdfConfigurations / ("cups-pdf-" + queue + ".conf");
  std::error_code error;
  fs::create_directories(directory / "spool", error);
  if (error) return false;
  std::ostringstream settings;
  settings << "Out " << directory.string() << "\n"
           << "AnonDirName " << directory.string() << "\n"
           << "Spool " << (directory / "spool").string() << "\n"
           << "Log " << directory.string() << "\n"
           << "Grp root\n";
  systemFiles_.push_back(configuration);
  const fs::perms readable = fs::perms::owner_read | fs::perms::owner_write |
                             fs::perms::group_read | fs::perms::others_read;
  return writeFile(configuration, settings.str(), readable) &&
         runClient({"lpadmin", "-p", queue, "-E", "-v", "cups-pdf:/" + queue, "-P",
                    kCupsPdfPpd.string()}) == 0 &&
         setDefault(queue);
}

// The class comes into being when its first queue is added, so that step must precede enabling it
// and letting it accept jobs. Both can be repeated for each further queue.
bool PrivateSpooler::addToClass(std::string_view className, std::string_view queue) {
  return runClient({"lpadmin", "-p", std::string(queue), "-c", std::string(className)}) == 0 &&
         runClient({"cupsenable", std::string(className)}) == 0 &&
         runClient({"cupsaccept", std::string(className)}) == 0;
}

// The job goes to the printer the URI names instead of the jobs directory, so it is captured only
// if that printer's own queue does so.
bool PrivateSpooler::addForwardingQueue(std::string_view name, std::string_view uri) {
  return runClient({"lpadmin", "-p", std::string(name), "-E", "-v", std::string(uri)}) == 0;
}

// Leads somewhere only if the options gave a loopback port, because cupsd listens on TCP in that
// case alone.
std::string PrivateSpooler::loopbackUri(std::string_view queue) const {
  return "ipp://127.0.0.1:" + std::to_string(loopbackPort_) + "/printers/" + std::string(queue);
}

int PrivateSpooler::freeLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  // The port in the address is still 0, which makes the kernel pick a free one; getsockname then
  // reads back which. The socket is closed before returning so that cupsd can bind the same
  // number. 0 means that no port was found.
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  close(fd);
  return port;
}

// The text is a first line such as "copies=2", then the job's option string. The backend writes it
// before it copies the data, so it can be there while capturedJob() still finds nothing.
std::optional<std::string> PrivateSpooler::capturedOptions(int jobId) const {
  const fs::path path = jobDirectory_ / ("job-" + std::to_string(jobId) + ".options");
  if (!fs::exists(path)) return std::nullopt;
  return readFile(path);
}

bool PrivateSpooler::removeQueue(std::string_view name) {
  return runClient({"lpadmin", "-x", std::string(name)}) == 0;
}

bool PrivateSpooler::setDefault(std::string_view name) {
  return runClient({"lpadmin", "-d", std::string(name)}) == 0;
}

// The queue still prints the jobs it already holds; only new ones are refused.
bool PrivateSpooler::rejectJobs(std::string_view name) {
  return runClient({"cupsreject", std::string(name)}) == 0;
}

bool PrivateSpooler::setStateReasons(std::string_view name, std::string_view reasons) {
  return runClient({"lpadmin", "-p", std::string(name), "-o",
                    "printer-state-reasons=" + std::string(reasons)}) == 0;
}

// Reads the ids from lpstat's listing, in ascending order. A failed lpstat gives the same empty
// list as a spooler without such jobs.
std::vector<int> PrivateSpooler::jobIds(Jobs which) const {
  std::string listing;
  const char* set = which == Jobs::Completed ? "completed" : "not-completed";
  if (runClient({"lpstat", "-W", set, "-o"}, &listing) != 0) return {};
  // Each job line begins with QUEUE-ID.
  std::vector<int> ids;
  std::istringstream lines(listing);
  std::string line;
  while (std::getline(lines, line)) {
    const std::string first = line.substr(0, line.find_first_of(" \t"));
    // Searched from the end because a queue name may hold dashes itself: "my-queue-12" gives 12.
    const std::size_t dash = first.rfind('-');
    if (dash == std::string::npos || dash + 1 == first.size()) continue;
    const std::string digits = first.substr(dash + 1);
    // stoi throws on text that does not start with a number, so other lines are skipped first.
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      continue;
    }
    ids.push_back(std::stoi(digits));
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

// The list is read before the clock, so even a zero deadline gets one check.
bool PrivateSpooler::waitUntilAllJobsDone(std::chrono::milliseconds deadline) const {
  const auto end = Clock::now() + deadline;
  while (!jobIds(Jobs::NotCompleted).empty()) {
    if (Clock::now() >= end) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

// CUPS also counts cancelled and aborted jobs as completed, so true means that the job has ended,
// not that it was delivered; capturedJob() shows whether its data arrived.
bool PrivateSpooler::waitForJob(int jobId, std::chrono::milliseconds deadline) const {
  const auto end = Clock::now() + deadline;
  for (;;) {
    const std::vector<int> done = jobIds(Jobs::Completed);
    if (std::find(done.begin(), done.end(), jobId) != done.end()) return true;
    if (Clock::now() >= end) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

// The backend renames the finished copy into place, so a file found here is complete. Nothing is
// returned while the copy is under way or if it failed.
std::optional<std::string> PrivateSpooler::capturedJob(int jobId) const {
  const fs::path path = jobDirectory_ / ("job-" + std::to_string(jobId) + ".raw");
  if (!fs::exists(path)) return std::nullopt;
  return readFile(path);
}

std::map<int, std::string> PrivateSpooler::capturedJobs() const {
  std::map<int, std::string> jobs;
  std::error_code error;
  // With an error code given, a jobs directory that cannot be read yields no entries instead of
  // throwing, and the map stays empty.
  for (const fs::directory_entry& entry : fs::directory_iterator(jobDirectory_, error)) {
    const std::string name = entry.path().filename().string();
    // Leaves out the option files and the unfinished copies, whose names begin with a dot.
    if (name.rfind("job-", 0) != 0 || entry.path().extension() != ".raw") continue;
    // Cuts off "job-" and ".raw", four characters each: "job-12.raw" has 10, which leaves the 2 of
    // "12". The shortest name that gets here, "job-.raw", leaves none and is skipped below.
    const std::string digits = name.substr(4, name.size() - 4 - 4);
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      continue;
    }
    jobs[std::stoi(digits)] = readFile(entry.path());
  }
  return jobs;
}

}  // namespace beam::testing
