// Runs the installer library's HTTP transfer component and its dialogs under wine, in both
// builds: the 32-bit one setup programs load, and the 64-bit one, which also runs where the
// kernel executes no 32-bit program.
//   transfer_cases ROOT OTHER   the table of TransferCases.h against the servers at ROOT
//                               and OTHER (transfer_server), then the dialogs as a user
//                               meets them
// Another thread plays the user with window messages, as any other program could: it finds
// the dialogs by their captions and their controls by identifier, reads their texts
// (WM_GETTEXT), types into the login dialog (WM_SETTEXT) and presses buttons (BM_CLICK).
// Exits with 0 when everything passed.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "installer-support/TransferCases.h"
#include "windows/installer-support/WebChecks.h"
#include "windows/installer-support/windows/TransferDialogs.Windows.h"

// After the cases: the system's header makes macros of names the Win32 layer declares.
#include <windows.h>

// These need windows.h before them.
#include <commctrl.h>

namespace {

using brantel::cases::TLines;
using brantel::transfer_test::TRecordingClient;

// Failures from both threads.
class TFailures {
 public:
  void Add(std::string AFailure) {
    const std::lock_guard lock(FLock);
    FLines.push_back(std::move(AFailure));
  }
  void Check(bool AOk, const std::string& AWhat) {
    if (!AOk) Add(AWhat);
  }
  TLines Lines() const {
    const std::lock_guard lock(FLock);
    return FLines;
  }

 private:
  mutable std::mutex FLock;
  TLines FLines;
};

std::wstring Wide(const std::string& AText) { return std::wstring(AText.begin(), AText.end()); }

std::string Narrow(const std::wstring& AText) { return std::string(AText.begin(), AText.end()); }

// Messages to the windows of the thread that runs the transfers, which answers them while it
// pumps; a thread that never does leaves the user waiting five seconds, not for ever.
LRESULT Send(HWND AWindow, UINT AMessage, WPARAM AWParam = 0, LPARAM ALParam = 0) {
  DWORD_PTR result = 0;
  ::SendMessageTimeoutW(AWindow, AMessage, AWParam, ALParam, SMTO_NORMAL, 5000, &result);
  return LRESULT(result);
}

std::string TextOf(HWND AWindow) {
  wchar_t text[512] = {};
  Send(AWindow, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text));
  return Narrow(text);
}

// The user waits (20 seconds at most) for a dialog of this process captioned ACaption that is
// shown; nil when none comes.
HWND WaitForDialog(const std::string& ACaption) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < until) {
    const HWND dialog = ::FindWindowW(reinterpret_cast<LPCWSTR>(std::uintptr_t{32770}), Wide(ACaption).c_str());
    if (dialog && ::IsWindowVisible(dialog)) return dialog;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return nullptr;
}

// The user waits until AReady holds for the control's text.
std::string WaitForText(HWND AControl, const std::function<bool(const std::string&)>& AReady) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::string text = TextOf(AControl);
  while (!AReady(text) && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    text = TextOf(AControl);
  }
  return text;
}

// Whether the control's caption fits it in the control's own font.
bool ShownWhole(HWND AControl) {
  const std::wstring text = Wide(TextOf(AControl));
  const HDC dc = ::GetDC(AControl);
  const HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(Send(AControl, WM_GETFONT)));
  RECT needed{};
  ::DrawTextW(dc, text.c_str(), int(text.size()), &needed, DT_CALCRECT | DT_SINGLELINE);
  ::SelectObject(dc, old);
  ::ReleaseDC(AControl, dc);
  RECT client{};
  ::GetClientRect(AControl, &client);
  return needed.right - needed.left <= client.right - client.left;
}

bool StartsWith(const std::string& AText, const std::string& APrefix) { return AText.rfind(APrefix, 0) == 0; }

// Runs AClient while another thread plays AUser.
void RunWithUser(TRecordingClient& AClient, const std::function<void()>& AUser) {
  std::thread user(AUser);
  AClient.Client->Execute();
  user.join();
}

// The login dialog asks twice: a wrong password, then the right one; and once more, to be
// cancelled.
void LoginScenario(const std::string& ARoot, TFailures& AFailures) {
  const std::string port = ARoot.substr(ARoot.rfind(':') + 1);
  for (const bool cancel : {false, true}) {
    TRecordingClient client;
    client.Client->SetAllowBasicOverHTTP(true);
    brantel::TRESTClientItem& item = client.AddItem(ARoot + "/auth");
    item.SetAuthenticate(brantel::waAuto);
    int asked = 0;
    RunWithUser(client, [&] {
      for (const char* password : {"wrong", "s3cret"}) {
        const HWND login = WaitForDialog("Connect to 127.0.0.1:" + port);
        if (!login) return AFailures.Add("login: no dialog asked");
        ++asked;
        const HWND user = ::GetDlgItem(login, brantel::kUserEditId),
                   secret = ::GetDlgItem(login, brantel::kPasswordEditId);
        AFailures.Check(TextOf(user).empty() && TextOf(secret).empty(), "login: the edits do not start empty");
        AFailures.Check((::GetWindowLongW(secret, GWL_STYLE) & ES_PASSWORD) && Send(secret, EM_GETPASSWORDCHAR) == '*',
                        "login: the password does not show as *");
        for (const auto& [id, caption] : {std::pair<int, const char*>{brantel::kUserLabelId, "&User name: "},
                                          {brantel::kPasswordLabelId, "&Password:"},
                                          {IDOK, "OK"},
                                          {IDCANCEL, "Cancel"}}) {
          const HWND control = ::GetDlgItem(login, id);
          AFailures.Check(TextOf(control) == caption, std::string("login: no caption ") + caption);
          AFailures.Check(ShownWhole(control), std::string("login: ") + caption + " is cut");
        }
        Send(user, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"anna"));
        Send(secret, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Wide(password).c_str()));
        Send(::GetDlgItem(login, cancel ? IDCANCEL : IDOK), BM_CLICK);
        if (cancel) return;
        // Gone before it asks again.
        for (int wait = 0; wait < 2000 && ::IsWindow(login) && ::IsWindowVisible(login); ++wait)
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    });
    const std::string what = cancel ? "login cancelled: " : "login: ";
    AFailures.Check(asked == (cancel ? 1 : 2), what + "asked " + std::to_string(asked) + " times");
    AFailures.Check(item.Success() == !cancel, what + "the transfer's success is not as expected");
    if (!cancel) AFailures.Check(brantel::transfer_test::ContentOf(item) == "welcome", what + "no welcome");
  }
}

// The progress dialog of a large download: its texts read as it goes, closing refused while
// it runs, then Cancel pressed.
void CancelScenario(const std::string& ARoot, TFailures& AFailures) {
  TRecordingClient client;
  client.Client->DialogOptions().ShowDialog = true;
  client.Client->DialogOptions().ShowTime = true;
  brantel::TRESTClientItem& item = client.AddItem(ARoot + "/big");
  const std::string host = ARoot.substr(ARoot.find("://") + 3);
  RunWithUser(client, [&] {
    const HWND dialog = WaitForDialog("Downloading ...");
    if (!dialog) return AFailures.Add("progress: no dialog shown");
    const auto control = [dialog](int AId) { return ::GetDlgItem(dialog, AId); };
    const std::string progress = WaitForText(control(brantel::kProgressLabelId),
                                             [](const std::string& AText) { return AText.ends_with(" of 2.10 Mb"); });
    AFailures.Check(StartsWith(progress, "Progress : ") && progress.ends_with(" of 2.10 Mb"),
                    "progress: the progress line reads \"" + progress + "\"");
    AFailures.Check(TextOf(control(brantel::kFileLabelId)) == "File : big from " + host,
                    "progress: the file line reads \"" + TextOf(control(brantel::kFileLabelId)) + "\"");
    const std::string rate = TextOf(control(brantel::kRateLabelId));
    AFailures.Check(StartsWith(rate, "Transfer rate : ") && rate.ends_with("/sec"),
                    "progress: the rate line reads \"" + rate + "\"");
    AFailures.Check(StartsWith(TextOf(control(brantel::kTimeLabelId)), "Estimated time left : "),
                    "progress: no time line");
    const LRESULT bar = Send(control(brantel::kProgressBarId), PBM_GETPOS);
    AFailures.Check(bar >= 1 && bar < 100, "progress: the bar stands at " + std::to_string(bar));
    for (const int id :
         {int(brantel::kProgressLabelId), int(brantel::kRateLabelId), int(brantel::kTimeLabelId), IDCANCEL})
      AFailures.Check(ShownWhole(control(id)), "progress: \"" + TextOf(control(id)) + "\" is cut");
    AFailures.Check(!::IsWindowVisible(control(brantel::kElapsedLabelId)),
                    "progress: an elapsed line without ShowElapsedTime");
    Send(dialog, WM_CLOSE);
    AFailures.Check(::IsWindowVisible(dialog), "progress: the user closed the dialog of a running transfer");
    AFailures.Check(TextOf(control(IDCANCEL)) == "Cancel", "progress: no Cancel button");
    Send(control(IDCANCEL), BM_CLICK);
  });
  AFailures.Check(client.Client->Cancelled() && !item.Success(), "cancel: the run was not cancelled");
  AFailures.Check(client.Outcome() == TLines{"start 0", "cancel", "copy done"}, "cancel: other events");
  AFailures.Check(item.Content().Size() < 2 << 20, "cancel: the whole body came");
  AFailures.Check(!client.Client->ProgressDialog(), "cancel: the dialog is left");
}

// A run with an Open button ends in the finished state, which the user may close. Its
// captions, translated, are wider than the buttons' 75 pixels: the buttons widen to them.
void FinishedScenario(const std::string& ARoot, TFailures& AFailures) {
  TRecordingClient client;
  client.Client->DialogOptions().ShowDialog = true;
  client.Client->DialogOptions().ShowOpenFile = client.Client->DialogOptions().ShowOpenFolder = true;
  const std::string close =
                        "Fenster schlie\xDF"
                        "en",
                    openFile =
                        "Die Datei \xF6"
                        "ffnen";
  client.Client->DialogTexts().DlgClose = close;
  client.Client->DialogTexts().DlgOpenFile = openFile;
  client.AddItem(ARoot + "/file");
  client.Client->Execute();
  brantel::TProgressDialog* shown = client.Client->ProgressDialog();
  if (!shown) return AFailures.Add("finished: no dialog left open");
  const HWND dialog = reinterpret_cast<HWND>(shown->Handle());
  AFailures.Check(::IsWindowVisible(dialog), "finished: the dialog is not shown");
  AFailures.Check(TextOf(::GetDlgItem(dialog, IDCANCEL)) == close, "finished: Cancel does not read Close");
  AFailures.Check(::IsWindowEnabled(::GetDlgItem(dialog, brantel::kOpenFileId)), "finished: Open file is disabled");
  RECT previous{};
  for (const int id : {int(brantel::kOpenFileId), int(brantel::kOpenFolderId), IDCANCEL}) {
    const HWND button = ::GetDlgItem(dialog, id);
    RECT place{};
    ::GetWindowRect(button, &place);
    AFailures.Check(ShownWhole(button), "finished: \"" + TextOf(button) + "\" is cut");
    AFailures.Check(place.left >= previous.right, "finished: \"" + TextOf(button) + "\" covers the button before it");
    previous = place;
  }
  AFailures.Check(
      TextOf(::GetDlgItem(dialog, brantel::kProgressLabelId)) == "Progress : 100.00 Kb of 100.00 Kb",
      "finished: the progress line reads \"" + TextOf(::GetDlgItem(dialog, brantel::kProgressLabelId)) + "\"");
  ::SendMessageW(dialog, WM_CLOSE, 0, 0);
  AFailures.Check(!::IsWindowVisible(dialog), "finished: the user cannot close the finished dialog");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: transfer_cases ROOT OTHER\n");
    return 2;
  }
  const std::string root = argv[1];
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("transfer-cases-" + std::to_string(::GetCurrentProcessId()));
  std::filesystem::create_directories(folder);
  TFailures failures;
  for (const std::string& failure : brantel::cases::RunTransferCases(root, argv[2], folder.string()))
    failures.Add(failure);
  // The connection check's fetch goes through the component.
  failures.Check(brantel::FetchEcho(root + "/file") == testsupport::PatternBytes(100000), "the echo fetch failed");
  LoginScenario(root, failures);
  CancelScenario(root, failures);
  FinishedScenario(root, failures);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  const TLines lines = failures.Lines();
  for (const std::string& failure : lines) std::printf("FAILED %s\n", failure.c_str());
  std::printf("%zu transfer cases and 4 dialog scenarios, %zu failures\n", std::size(brantel::cases::kTransferCases),
              lines.size());
  return lines.empty() ? 0 : 1;
}
