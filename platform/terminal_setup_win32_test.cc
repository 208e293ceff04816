/*
 * Takes a fake console through the whole life of the set-up: prepare it, write through a
 * ConsoleSink given the attributes found, then restore it. The mode that prepare_console_with
 * leaves on the output decides whether that sink passes sequences on or sets attributes, so the
 * sink is made after it. The log shows both what the set-up wrote to try the console and what the
 * sink wrote.
 */
#include "platform/terminal_setup_win32.h"

#include <gtest/gtest.h>

#include "platform/std_streams_win32.h"
#include "tests/fake_console_win32.h"

namespace tormal {
namespace {

constexpr DWORD kLines =
    ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT;

TEST(ConsoleSetupTest, AConsoleThatAcceptsSequencesInterpretsThem) {
  FakeConsole console;
  // The mouse flag shows that the set-up adds its flags to the input mode and keeps those already
  // there.
  console.modes = {{kFakeInput, ENABLE_MOUSE_INPUT}, {kFakeOutput, 0}};
  const ConsoleFound found =
      prepare_console_with(console, kFakeInput, kFakeOutput);
  EXPECT_EQ(console.modes[kFakeOutput],
            ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
  EXPECT_EQ(console.modes[kFakeInput], ENABLE_MOUSE_INPUT | kLines);

  // The sequence that tried the console changed nothing, and stays.
  ConsoleSink sink(console, kFakeOutput, *found.attributes);
  sink.write_all("\x1b[32;40mИгра\x1b[0m\n");
  EXPECT_EQ(console.log, "\x1b[0m\x1b[32;40mИгра\x1b[0m\n");

  restore_console_with(console, found);
  EXPECT_EQ(console.modes[kFakeOutput], 0u);
  EXPECT_EQ(console.modes[kFakeInput], DWORD{ENABLE_MOUSE_INPUT});
}

TEST(ConsoleSetupTest, WhereSequencesAreRefusedAttributesTakeOver) {
  FakeConsole console;
  console.accepts_sequences = false;
  // Differs from kPlainAttributes, so that colours really read from the console can be told from
  // the fallback value.
  console.attributes = 0x0070;
  console.modes = {{kFakeInput, 0}, {kFakeOutput, ENABLE_WRAP_AT_EOL_OUTPUT}};
  const ConsoleFound found =
      prepare_console_with(console, kFakeInput, kFakeOutput);
  EXPECT_EQ(console.modes[kFakeOutput],
            DWORD{ENABLE_WRAP_AT_EOL_OUTPUT | ENABLE_PROCESSED_OUTPUT});
  EXPECT_EQ(console.modes[kFakeInput], kLines);
  ASSERT_TRUE(found.attributes);
  EXPECT_EQ(*found.attributes, 0x0070);

  ConsoleSink sink(console, kFakeOutput, *found.attributes);
  sink.write_all("\x1b[32;40mИгра\x1b[0m\n\x1b[32;40mВыберите: ");
  // The log has no trial sequence at its start: once set_mode refuses, acts_on_sequences is not
  // called.
  EXPECT_EQ(console.log, "<0002>Игра<0070>\n<0002>Выберите: ");

  // Interrupted while green: the colours found come back all the same.
  restore_console_with(console, found);
  EXPECT_EQ(console.attributes, 0x0070);
  EXPECT_EQ(console.modes[kFakeOutput], DWORD{ENABLE_WRAP_AT_EOL_OUTPUT});
  EXPECT_EQ(console.modes[kFakeInput], 0u);
}

TEST(ConsoleSetupTest, AConsoleThatOnlySaysItInterpretsSequencesGetsColours) {
  FakeConsole console;
  console.acts_on_sequences = false;
  // The trial is four characters long, so a console that shows it as text moves the cursor from 5
  // to 9. The erase blanks those four cells and must return the cursor to 5, not to the start of
  // the line.
  console.cursor = 5;
  const ConsoleFound found =
      prepare_console_with(console, kFakeInput, kFakeOutput);
  EXPECT_EQ(console.modes[kFakeOutput], DWORD{ENABLE_PROCESSED_OUTPUT});
  EXPECT_EQ(console.cursor, 5);

  ConsoleSink sink(console, kFakeOutput, *found.attributes);
  sink.write_all("\x1b[32;40mИгра\x1b[0m\n");
  EXPECT_EQ(console.log, "\x1b[0m<erase 4><0002>Игра<0007>\n");
}

TEST(ConsoleSetupTest, HandlesThatAreNoConsoleAreLeftAlone) {
  FakeConsole console;
  // A handle the fake has no mode for: get_mode fails on it, as it does for a real pipe, and the
  // set-up records nullptr.
  auto* const pipe = reinterpret_cast<HANDLE>(0x30);
  const ConsoleFound found = prepare_console_with(console, pipe, pipe);
  EXPECT_EQ(found.input, nullptr);
  EXPECT_EQ(found.output, nullptr);
  restore_console_with(console, found);
  EXPECT_EQ(console.modes[kFakeOutput], 0u);
  EXPECT_EQ(console.log, "");
}

}  // namespace
}  // namespace tormal
