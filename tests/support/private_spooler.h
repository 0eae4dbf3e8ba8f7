#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace beam::testing {

// A print spooler of the test's own: the system's cupsd run in the foreground in a
// temporary directory, reached only through a Unix socket there, with a raw queue as its
// default destination. Its queues hand every job to a small backend that copies the job,
// byte for byte, into jobDirectory() as job-<id>.raw. Clients find it through
// CUPS_SERVER=socketPath(). Everything is stopped and removed on destruction. cupsd is
// also ended when the thread that made the spooler ends, so make it on one that outlives it.
class PrivateSpooler {
 public:
  static constexpr std::string_view kCupsd = "/usr/sbin/cupsd";
  static constexpr std::string_view kDefaultQueue = "beam";

  struct Options {
    // The spooler's limit on one request, document included, in bytes; 0 for none.
    std::size_t maxRequestSize = 0;
    // How long the spooler waits on a silent client before it drops it; 0 for its own.
    int clientTimeoutSeconds = 0;
    // A loopback port it also listens on, for another spooler's queue to forward to;
    // 0 for none (freeLoopbackPort() finds one).
    int loopbackPort = 0;
    std::chrono::milliseconds startDeadline{10000};
  };

  enum class Jobs { NotCompleted, Completed };

  // Whether cupsd is there to run at all; a test without it can only be skipped.
  static bool installed();
  // A port of 127.0.0.1 that nothing listened on a moment ago; 0 when none was found.
  static int freeLoopbackPort();

  PrivateSpooler();
  explicit PrivateSpooler(const Options& options);
  ~PrivateSpooler();

  PrivateSpooler(const PrivateSpooler&) = delete;
  PrivateSpooler& operator=(const PrivateSpooler&) = delete;

  // False when the spooler or its default queue could not be set up; problem() says why.
  bool running() const { return running_; }
  const std::string& problem() const { return problem_; }

  const std::filesystem::path& socketPath() const { return socketPath_; }
  const std::filesystem::path& jobDirectory() const { return jobDirectory_; }
  const std::filesystem::path& errorLog() const { return errorLog_; }

  // Sets CUPS_SERVER in this process so that libcups finds this spooler, and HOME to a
  // directory of the spooler's own, so that the user's lpoptions stay out of it.
  void exportServer() const;

  // Queue administration through the spooler's own client programs. A new queue takes
  // jobs and copies them into jobDirectory().
  bool addQueue(std::string_view name);
  // A driver queue that hands PDF jobs to the same backend unchanged, its default paper
  // "Letter" or "A4".
  bool addPdfQueue(std::string_view name, std::string_view pageSize = "Letter");
  // A driver queue that takes only documents of that MIME type, as they are.
  bool addDriverQueue(std::string_view name, std::string_view pageSize, std::string_view format);
  // A queue of Debian's cups-pdf with its own PPD, made the default destination: jobs go
  // through the spooler's filters to PostScript, and the backend writes each as a PDF
  // file into directory. Its configuration is a file of that queue's own in the system's
  // /etc/cups, the one place cups-pdf reads, under a name no other spooler's queue has;
  // it is removed again with the spooler. False when cups-pdf is not installed or the
  // file cannot be written.
  static bool cupsPdfInstalled();
  bool addDefaultCupsPdfQueue(const std::filesystem::path& directory);
  // Puts the queue in the class, made when it is not there yet, which takes jobs.
  bool addToClass(std::string_view className, std::string_view queue);
  // A queue that forwards its jobs to the printer at that URI (another spooler's queue).
  bool addForwardingQueue(std::string_view name, std::string_view uri);
  // This spooler's queue as another spooler reaches it, on the loopback port.
  std::string loopbackUri(std::string_view queue) const;
  bool removeQueue(std::string_view name);
  bool setDefault(std::string_view name);
  bool rejectJobs(std::string_view name);
  // Sets the queue's printer-state-reasons, e.g. "media-empty"; "none" clears them.
  bool setStateReasons(std::string_view name, std::string_view reasons);

  // Kills cupsd at once, as a crash would; the directory stays until destruction.
  void crash();
  // Starts cupsd again on the same directory, killing it first if it still runs: its
  // queues, default destination and finished jobs are as they were. False, with
  // problem(), when it does not come back.
  bool restart();
  // Stops cupsd where it stands (SIGSTOP), as a hung spooler; resume() lets it go on.
  void hang();
  void resume();

  // Runs a client program (lpstat, lpadmin, cancel, ...) against this spooler. Returns
  // its exit status (-1 when it could not run) and, when asked, what it wrote.
  int runClient(const std::vector<std::string>& argv, std::string* output = nullptr) const;

  // The ids of the spooler's jobs in that set; "completed" also holds cancelled and
  // aborted jobs.
  std::vector<int> jobIds(Jobs which) const;
  // Polls until no job is left waiting or printing; false when the deadline passed first.
  bool waitUntilAllJobsDone(std::chrono::milliseconds deadline = std::chrono::seconds(10)) const;
  // Polls until the job is completed, cancelled or aborted; false at the deadline.
  bool waitForJob(int jobId, std::chrono::milliseconds deadline = std::chrono::seconds(10)) const;

  // The bytes the backend received for one job, if it ran for that job.
  std::optional<std::string> capturedJob(int jobId) const;
  // Every captured job, by job id.
  std::map<int, std::string> capturedJobs() const;
  // What the backend was told of the job: "copies=N", then its options line.
  std::optional<std::string> capturedOptions(int jobId) const;

 private:
  bool start(const Options& options);
  bool launch();
  bool writeConfiguration(const Options& options);
  bool waitForSocket(std::chrono::milliseconds deadline);
  void stop();

  std::filesystem::path root_;
  std::filesystem::path socketPath_;
  std::filesystem::path jobDirectory_;
  std::filesystem::path errorLog_;
  std::chrono::milliseconds startDeadline_{};
  int loopbackPort_ = 0;
  std::vector<std::filesystem::path> systemFiles_;  // removed on destruction
  pid_t cupsd_ = -1;
  bool running_ = false;
  std::string problem_;
};

}  // namespace beam::testing
