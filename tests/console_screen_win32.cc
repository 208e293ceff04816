// Reads back what tormal.exe draws on a console window that interprets no
// escape sequences (Wine's own window, as the legacy Windows console).
//
// colours: the game shares this program's console, as from a shell. The
// title and the rules must stand in green-on-black cells, no ESC may show
// anywhere, and after Ctrl+C the message is there and the console's colours
// are as they were.
//
// farewell: the game has a console window of its own, as when started from
// Explorer. A game is played through that console's keyboard; after the
// farewell, with an Enter typed ahead of it, the game must still be running,
// with the farewell and the window's closing prompt on the screen, and Enter
// must then end it with status 0.
//
// Usage, from inside a console: console_screen colours|farewell PROGRAM
// REPORT. The verdict goes to the file REPORT, since the console is not a
// pipe that a test can read: "ok", or one line per fault.

#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/texts.h"
#include "tests/words.h"

namespace {

struct Cell {
  wchar_t ch;
  WORD attributes;
};

// The screen buffer, a row of cells for each line.
std::vector<std::vector<Cell>> screen(HANDLE console) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (GetConsoleScreenBufferInfo(console, &info) == 0) return {};
  const SHORT width = info.dwSize.X;
  const SHORT height = info.dwSize.Y;
  std::vector<CHAR_INFO> cells(static_cast<std::size_t>(width) * height);
  SMALL_RECT area = {0, 0, static_cast<SHORT>(width - 1),
                     static_cast<SHORT>(height - 1)};
  if (ReadConsoleOutputW(console, cells.data(), {width, height}, {0, 0},
                         &area) == 0) {
    return {};
  }
  std::vector<std::vector<Cell>> rows(height);
  for (SHORT y = 0; y < height; ++y) {
    for (SHORT x = 0; x < width; ++x) {
      const CHAR_INFO& c = cells[static_cast<std::size_t>(y) * width + x];
      rows[y].push_back({c.Char.UnicodeChar, c.Attributes});
    }
  }
  return rows;
}

std::wstring text_of(const std::vector<Cell>& row) {
  std::wstring text;
  for (const Cell& cell : row) text += cell.ch;
  return text.substr(0, text.find_last_not_of(L' ') + 1);
}

// The first row whose text begins with start, or -1.
int find_row(const std::vector<std::vector<Cell>>& rows,
             const std::wstring& start) {
  for (std::size_t y = 0; y < rows.size(); ++y) {
    if (text_of(rows[y]).starts_with(start)) return static_cast<int>(y);
  }
  return -1;
}

// How long anything may take to show, on a loaded machine under Wine.
constexpr std::chrono::seconds kDeadline{60};
constexpr DWORD kDeadlineMs = 60'000;

// Waits for a row that begins with start, up to the deadline.
std::vector<std::vector<Cell>> wait_for(HANDLE console,
                                        const std::wstring& start) {
  const auto deadline = std::chrono::steady_clock::now() + kDeadline;
  std::vector<std::vector<Cell>> rows = screen(console);
  while (find_row(rows, start) < 0 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    rows = screen(console);
  }
  return rows;
}

std::string utf8(const std::wstring& text) {
  std::string bytes(text.size() * 3 + 1, '\0');
  const int n = WideCharToMultiByte(
      CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
      static_cast<int>(bytes.size()), nullptr, nullptr);
  bytes.resize(n > 0 ? n : 0);
  return bytes;
}

// Keys pressed and let go on the console's keyboard: for each, its key
// code, the character it types and the Ctrl it is held with.
struct Key {
  WORD code;
  wchar_t typed;
  DWORD control = 0;
};

// False if the console did not take every key.
bool press(HANDLE input, const std::vector<Key>& keys) {
  std::vector<INPUT_RECORD> records;
  for (const Key& pressed : keys) {
    for (const BOOL down : {TRUE, FALSE}) {
      INPUT_RECORD record = {};
      record.EventType = KEY_EVENT;
      KEY_EVENT_RECORD& key = record.Event.KeyEvent;
      key.bKeyDown = down;
      key.wRepeatCount = 1;
      key.wVirtualKeyCode = pressed.code;
      key.wVirtualScanCode = static_cast<WORD>(MapVirtualKeyW(pressed.code, 0));
      key.uChar.UnicodeChar = pressed.typed;
      key.dwControlKeyState = pressed.control;
      records.push_back(record);
    }
  }
  DWORD written = 0;
  return WriteConsoleInputW(input, records.data(),
                            static_cast<DWORD>(records.size()),
                            &written) != 0 &&
         written == records.size();
}

// Ctrl+C, which the console's line input turns into the interrupt.
void press_ctrl_c(HANDLE input) {
  press(input, {{'C', 0x03, LEFT_CTRL_PRESSED}});
}

// A line typed: each character, then Enter. False if a key was not taken.
bool type_line(HANDLE input, const std::wstring& text) {
  std::vector<Key> keys;
  for (const wchar_t c : text) {
    keys.push_back({static_cast<WORD>(VkKeyScanW(c) & 0xff), c});
  }
  keys.push_back({VK_RETURN, L'\r'});
  return press(input, keys);
}

// Starts the game with the given creation flags; false if it did not start.
// The command is a copy: CreateProcessW may write into it.
bool start_game(std::wstring command, DWORD flags,
                PROCESS_INFORMATION& process) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  return CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, flags,
                        nullptr, nullptr, &startup, &process) != 0;
}

class Verdict {
 public:
  void expect(bool holds, const std::string& fault) {
    if (!holds) faults_ += fault + "\n";
  }
  bool ok() const { return faults_.empty(); }
  std::string text() const { return ok() ? "ok\n" : faults_; }

 private:
  std::string faults_;
};

// Waits for the game to end, which it must with status 0, up to the
// deadline.
void expect_ends_with_status_zero(const PROCESS_INFORMATION& process,
                                  const std::string& otherwise,
                                  Verdict& verdict) {
  verdict.expect(
      WaitForSingleObject(process.hProcess, kDeadlineMs) == WAIT_OBJECT_0,
      otherwise);
  DWORD status = 99;
  GetExitCodeProcess(process.hProcess, &status);
  verdict.expect(status == 0, "exit status " + std::to_string(status));
}

// Every non-blank cell of the row is green on black.
bool green_row(const std::vector<Cell>& row) {
  bool any = false;
  for (const Cell& cell : row) {
    if (cell.ch == L' ') continue;
    any = true;
    if (cell.attributes != FOREGROUND_GREEN) return false;
  }
  return any;
}

// A text of words.h as the console holds it: UTF-16.
std::wstring wide(std::string_view text) {
  std::wstring units(text.size(), L'\0');
  const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(),
                                    static_cast<int>(text.size()), units.data(),
                                    static_cast<int>(units.size()));
  units.resize(n > 0 ? n : 0);
  return units;
}

// A prompt of words.h as a row of the screen begins with it: without the
// blank it ends in, which a row that holds nothing after it lacks.
std::wstring prompt_shown(std::string_view text) {
  return wide(tormal::trimmed(std::string(text)));
}

// The part of a prompt of words.h before its first number, as shown.
std::wstring before_number(std::string_view text) {
  return prompt_shown(text.substr(0, text.find('{')));
}

void check_opening(const std::vector<std::vector<Cell>>& rows,
                   Verdict& verdict) {
  const int title = find_row(rows, wide(WORDS_TITLE));
  if (title < 0) {
    std::string shown;
    for (const auto& row : rows) {
      if (!text_of(row).empty()) shown += "  " + utf8(text_of(row)) + "\n";
    }
    verdict.expect(false, "no title on the screen, which shows:\n" + shown);
    return;
  }
  const std::vector<std::string> all_rules = tormal::rules_lines();
  const std::wstring rules[] = {wide(all_rules[0]), wide(all_rules[1]),
                                wide(all_rules.back())};
  verdict.expect(green_row(rows[title]), "the title is not green on black");
  for (const std::wstring& rule : rules) {
    const int row = find_row(rows, rule);
    verdict.expect(row > title && green_row(rows[row]),
                   "not green on black: " + utf8(rule));
  }
  for (const auto& row : rows) {
    const std::wstring text = text_of(row);
    verdict.expect(text.find(L'\x1b') == std::wstring::npos &&
                       text.find(L"[32;40m") == std::wstring::npos &&
                       text.find(L"[0m") == std::wstring::npos,
                   "an escape sequence shows as text: " + utf8(text));
  }
}

// The pile's count in the last position on the screen, or -1.
int pile_shown(const std::vector<std::vector<Cell>>& rows, int pile) {
  const std::string_view line = WORDS_PILE_LINE;
  const std::size_t pile_at = line.find("{pile}");
  const std::size_t count_at = line.find("{count}");
  const std::wstring label =
      wide(line.substr(0, pile_at)) + std::to_wstring(pile) +
      wide(line.substr(pile_at + 6, count_at - pile_at - 6));
  int count = -1;
  for (const auto& row : rows) {
    const std::wstring text = text_of(row);
    if (text.starts_with(label)) count = _wtoi(text.c_str() + label.size());
  }
  return count;
}

// This program on the console of process, with handles to its screen and
// keyboard; waits for the console to be there.
struct Attached {
  HANDLE screen = INVALID_HANDLE_VALUE;
  HANDLE keyboard = INVALID_HANDLE_VALUE;
};

Attached attach_to(DWORD process) {
  const auto deadline = std::chrono::steady_clock::now() + kDeadline;
  while (AttachConsole(process) == 0 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  const auto open = [](const wchar_t* name) {
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
  };
  return {open(L"CONOUT$"), open(L"CONIN$")};
}

void detach(const Attached& console) {
  CloseHandle(console.screen);
  CloseHandle(console.keyboard);
  FreeConsole();
}

// Plays to the question whether to play again by evening the piles, so
// that the computer takes both, then declines with an Enter more typed
// ahead, as an impatient player would. Those last keys go through the
// keyboard handle kept after this program has left the console: the game
// counts who is on its console as soon as it has the answer, and a
// program still attached then would be counted as a shell. The screen is
// read through the handle kept too, from then on.
void play_and_decline(const Attached& console, Verdict& verdict) {
  const auto rows =
      wait_for(console.screen, prompt_shown(WORDS_HOW_MANY_PILES));
  const int pile1 = pile_shown(rows, 1);
  const int pile2 = pile_shown(rows, 2);
  verdict.expect(pile1 > 0 && pile2 > 0, "no position on the screen");
  type_line(console.keyboard, L"1");
  wait_for(console.screen, prompt_shown(WORDS_WHICH_PILE));
  type_line(console.keyboard, pile1 > pile2 ? L"1" : L"2");
  wait_for(console.screen, before_number(WORDS_HOW_MANY_FROM_PILE));
  type_line(console.keyboard, std::to_wstring(std::abs(pile1 - pile2)));
  const auto asked = wait_for(console.screen, prompt_shown(WORDS_PLAY_AGAIN));
  verdict.expect(find_row(asked, prompt_shown(WORDS_PLAY_AGAIN)) >= 0,
                 "the game did not ask whether to play again");
  FreeConsole();
  verdict.expect(
      type_line(console.keyboard, L"2") && type_line(console.keyboard, L""),
      "the console did not take the keys typed after leaving it");
}

void check_farewell(const std::wstring& command, Verdict& verdict) {
  FreeConsole();
  PROCESS_INFORMATION process{};
  if (!start_game(command, CREATE_NEW_CONSOLE, process)) {
    verdict.expect(false, "the game did not start");
    return;
  }
  const Attached console = attach_to(process.dwProcessId);
  play_and_decline(console, verdict);
  // The line on closing shows once the game waits for Enter; a game that
  // ended with the farewell would have taken its window with it.
  const auto rows = wait_for(console.screen, wide(WORDS_CLOSE_WINDOW));
  verdict.expect(
      WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT,
      "the game ended with the farewell: its window would close unread");
  const int farewell = find_row(rows, wide(WORDS_FAREWELL));
  const int close = find_row(rows, wide(WORDS_CLOSE_WINDOW));
  verdict.expect(farewell >= 0 && close == farewell + 1,
                 "no farewell with the line on closing under it");
  verdict.expect(close >= 0 && green_row(rows[close]),
                 "the line on closing is not green on black");
  type_line(console.keyboard, L"");
  expect_ends_with_status_zero(process, "Enter did not end the game", verdict);
  detach(console);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

void check_colours(const std::wstring& command, Verdict& verdict) {
  const HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO info;
  GetConsoleScreenBufferInfo(console, &info);
  const WORD found_attributes = info.wAttributes;
  // The Ctrl+C sent below is for the game alone.
  SetConsoleCtrlHandler(nullptr, TRUE);

  PROCESS_INFORMATION process{};
  if (!start_game(command, 0, process)) {
    verdict.expect(false, "the game did not start");
  } else {
    check_opening(wait_for(console, prompt_shown(WORDS_HOW_MANY_PILES)),
                  verdict);
    press_ctrl_c(GetStdHandle(STD_INPUT_HANDLE));
    expect_ends_with_status_zero(process, "the game did not end on Ctrl+C",
                                 verdict);
    const auto rows = wait_for(console, wide(WORDS_INTERRUPTED));
    const int message = find_row(rows, wide(WORDS_INTERRUPTED));
    verdict.expect(message >= 0 && green_row(rows[message]),
                   "no green interrupt message");
    GetConsoleScreenBufferInfo(console, &info);
    verdict.expect(info.wAttributes == found_attributes,
                   "the console's colours were not put back");
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argv == nullptr || argc != 4) return 2;
  const std::wstring mode = argv[1];
  const std::wstring command = L"\"" + std::wstring(argv[2]) + L"\"";
  Verdict verdict;
  if (mode == L"colours") {
    check_colours(command, verdict);
  } else if (mode == L"farewell") {
    check_farewell(command, verdict);
  } else {
    return 2;
  }
  std::ofstream(argv[3], std::ios::binary) << verdict.text();
  return verdict.ok() ? 0 : 1;
}
