/*
 * Exercises the registry calls and the text file behind HKEY_LOCAL_MACHINE. RegistryTest goes
 * through the Windows API, and uses child processes, exhausted descriptors and direct edits of
 * HKLM.reg to show when a cached hive must be read again and when a call must fail.
 * RegistryFileTest gives strings straight to the parser and the formatter, with no key handles.
 * The change count in the file's second line links the two: the parser tests fix its form, and the
 * rewrite test relies on it to tell versions apart.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/kernel/registry_read_batch.h"
#include "platform/kernel/registry_tree.h"
#include "platform/kernel/tests/test_child.h"
#include "platform/testing/child_process.h"
#include "platform/testing/descriptor_exhaustion.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

class RegistryTest : public lumaro::test::RootedTest {
 protected:
  HKEY Create(const char* path, DWORD* disposition = nullptr) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, disposition),
              ERROR_SUCCESS);
    return key;
  }
  // The size passed takes in the final zero, so ABC is stored as 4 bytes.
  LONG SetString(HKEY key, const char* name, const std::string& text) {
    return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                         static_cast<DWORD>(text.size() + 1));
  }
  // A failure comes back as its code in angle brackets, so a failed comparison shows which error
  // it was. Tests that are about the code itself pass rc.
  std::string GetString(HKEY key, const char* name, LONG* rc = nullptr) {
    char data[256] = {};
    DWORD size = sizeof data;
    LONG r = RegQueryValueEx(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size);
    if (rc) *rc = r;
    return r == ERROR_SUCCESS ? std::string(data) : std::string("<") + std::to_string(r) + ">";
  }
};

TEST_F(RegistryTest, KeysAndValuesRoundTripRegardlessOfCase) {
  DWORD disposition = 0;
  HKEY dev = Create("Software\\Corvatek\\Lumaro Series B\\Devices\\0", &disposition);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  EXPECT_EQ(SetString(dev, "DefDevID", "1"), ERROR_SUCCESS);
  HKEY again = Create("SOFTWARE\\corvatek\\lumaro series b\\devices\\0", &disposition);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  EXPECT_EQ(GetString(again, "defdevid"), "1");

  // The needed size, with and without room.
  char small[2];
  DWORD size = sizeof small;
  DWORD type = 0;
  EXPECT_EQ(SetString(dev, "Model", "ABC"), ERROR_SUCCESS);
  // ABC with its zero needs 4 bytes and small has 2: the call fails but still reports the size and
  // the type. With no buffer at all, below, asking for the size is a success.
  EXPECT_EQ(RegQueryValueEx(dev, "Model", nullptr, &type, reinterpret_cast<BYTE*>(small), &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(type, REG_SZ);
  size = 0;
  EXPECT_EQ(RegQueryValueEx(dev, "Model", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 4u);
  LONG rc;
  GetString(dev, "Missing", &rc);
  EXPECT_EQ(rc, ERROR_FILE_NOT_FOUND);

  // Any byte survives the file.
  std::string odd = "a\"b\\c\td\xE9";
  EXPECT_EQ(SetString(dev, "Odd", odd), ERROR_SUCCESS);
  EXPECT_EQ(GetString(again, "Odd"), odd);
  EXPECT_EQ(RegDeleteValue(dev, "ODD"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValue(dev, "Odd"), ERROR_FILE_NOT_FOUND);
  RegCloseKey(dev);
  RegCloseKey(again);
  // The handle died with the first close, so a second one is refused.
  EXPECT_EQ(RegCloseKey(dev), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, EnumeratesAndDeletesKeys) {
  HKEY devices = Create("Software\\M\\P\\Devices");
  RegCloseKey(Create("Software\\M\\P\\Devices\\2"));
  RegCloseKey(Create("Software\\M\\P\\Devices\\10\\Sub"));
  RegCloseKey(Create("Software\\M\\P\\Devices\\0"));
  SetString(devices, "b", "2");
  SetString(devices, "a", "1");
  char name[80];
  std::vector<std::string> keys;
  for (DWORD i = 0; RegEnumKey(devices, i, name, sizeof name) == ERROR_SUCCESS; ++i) keys.push_back(name);
  // Subkeys are listed in text order, so 10 comes before 2, whatever the order of creation.
  EXPECT_EQ(keys, (std::vector<std::string>{"0", "10", "2"}));
  EXPECT_EQ(RegEnumKey(devices, 0, name, 1), ERROR_MORE_DATA);
  DWORD len = sizeof name;
  EXPECT_EQ(RegEnumKeyEx(devices, 1, name, &len, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  // On the way in len is the room in the buffer, on the way out the length without the zero, so it
  // is set again before the next call.
  EXPECT_EQ(len, 2u);
  len = sizeof name;
  char data[8];
  DWORD data_len = sizeof data;
  EXPECT_EQ(RegEnumValue(devices, 0, name, &len, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &data_len),
            ERROR_SUCCESS);
  EXPECT_STREQ(name, "b");  // values come in the order written
  EXPECT_STREQ(data, "2");
  len = sizeof name;
  EXPECT_EQ(RegEnumValue(devices, 2, name, &len, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

  EXPECT_EQ(RegDeleteKey(devices, "10"), ERROR_ACCESS_DENIED);  // it has a subkey
  HKEY sub;
  ASSERT_EQ(RegOpenKeyEx(devices, "10\\sub", 0, KEY_READ, &sub), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKey(devices, "10\\Sub"), ERROR_SUCCESS);
  // The handle was opened before the deletion and can still be passed, but its key is gone; a
  // write through it must not bring the key back.
  EXPECT_EQ(SetString(sub, "x", "y"), ERROR_KEY_DELETED);
  EXPECT_EQ(RegDeleteKey(devices, "10"), ERROR_SUCCESS);
  EXPECT_EQ(RegOpenKeyEx(devices, "10", 0, KEY_READ, &sub), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, InjectedInvalidParameterAnswersOnlyTheNextQueries) {
  HKEY key = Create("Software\\X");
  SetString(key, "v", "text");
  lumaro::FailRegistryQueries(2);
  LONG rc;
  GetString(key, "v", &rc);
  EXPECT_EQ(rc, ERROR_INVALID_PARAMETER);
  GetString(key, "v", &rc);
  EXPECT_EQ(rc, ERROR_INVALID_PARAMETER);
  EXPECT_EQ(GetString(key, "v"), "text");
}

// A hive that could not be read was once cached as empty: the key was "not
// found" even once descriptors were free again, and the next write left the
// hive with only the new key.
TEST_F(RegistryTest, AHiveThatCannotBeReadFailsTheCallAndIsNeverRewritten) {
  HKEY a = Create("Software\\A");
  ASSERT_EQ(SetString(a, "v", "kept"), ERROR_SUCCESS);
  RegCloseKey(a);
  // Another process changes the hive, so this one must read it again.
  lumaro::test::ChildProcess writer(lumaro::test::KernelChild(), {"reg-write", "Software\\B", "v", "other"});
  auto r = writer.Wait(20000);
  ASSERT_TRUE(r && r->exited && r->exit_code == 0);
  // Results under the limit are checked once it is lifted: a failing check
  // itself needs descriptors.
  HKEY k = nullptr;
  LONG rc;
  {
    // Lasts to the end of the block, which gives the descriptors back before the checks. If the
    // shortage could not be set up, rc becomes -1 and the check below fails instead of passing by
    // chance.
    lumaro::test::DescriptorExhaustion no_descriptors;
    rc = no_descriptors.ok() ? RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\A", 0, KEY_READ, &k) : -1;
  }
  EXPECT_EQ(rc, ERROR_TOO_MANY_OPEN_FILES);
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\A", 0, KEY_READ, &k), ERROR_SUCCESS);
  EXPECT_EQ(GetString(k, "v"), "kept");
  RegCloseKey(k);
  // Created while descriptors are free, so that only the write of the value meets the shortage.
  HKEY c = Create("Software\\C");
  {
    lumaro::test::DescriptorExhaustion no_descriptors;
    rc = no_descriptors.ok() ? SetString(c, "v", "new") : -1;
  }
  EXPECT_EQ(rc, ERROR_TOO_MANY_OPEN_FILES);
  EXPECT_EQ(SetString(c, "v", "new"), ERROR_SUCCESS);
  RegCloseKey(c);
  // Fresh processes hold no cached hive, so they read what the file holds: the old key, the
  // child's key and the one written after the failed attempt.
  for (const char* key : {"Software\\A", "Software\\B", "Software\\C"}) {
    lumaro::test::ChildProcess reader(lumaro::test::KernelChild(), {"reg-read", key, "v"});
    r = reader.Wait(20000);
    ASSERT_TRUE(r && r->exited) << key;
    EXPECT_EQ(r->exit_code, 0) << key;
  }
}

// The cache once knew a hive only by inode, size and time stamp, which a
// rewrite of the same size within one tick can all keep.
TEST_F(RegistryTest, ARewriteOfTheSameSizeAndTimeIsSeen) {
  HKEY key = Create("Software\\Same");
  ASSERT_EQ(SetString(key, "v", "one"), ERROR_SUCCESS);
  // Brings the hive into this process's cache, which the edit below must make stale.
  EXPECT_EQ(GetString(key, "v"), "one");
  std::string path = root_.path() + "/registry/HKLM.reg";
  struct stat before;
  ASSERT_EQ(stat(path.c_str(), &before), 0);
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  in.close();
  // What another process's write would leave: the next count, another value
  // of the same length, the same inode and time stamp.
  std::uint64_t count = lumaro::RegistryFileChange(text);
  ASSERT_GT(count, 0u);
  // Below 9 the next count has as many digits as this one (8 to 9, but not 9 to 10), so the file
  // keeps its size.
  ASSERT_LT(count, 9u);
  std::string changed = text;
  std::string line = "change " + std::to_string(count) + "\n";
  changed.replace(changed.find(line), line.size(), "change " + std::to_string(count + 1) + "\n");
  // The file spells the final zero as four characters, so the quoted text is 9 long: two quotes,
  // three letters and \x00.
  changed.replace(changed.find("\"one\\x00\""), 9, "\"two\\x00\"");
  ASSERT_EQ(changed.size(), text.size());
  // Opened for both reading and writing, the file is not emptied first and keeps its inode; as the
  // size is equal, no old bytes remain behind the new ones.
  std::ofstream(path, std::ios::binary | std::ios::in | std::ios::out) << changed;
  timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  EXPECT_EQ(GetString(key, "v"), "two");
  RegCloseKey(key);
}

// A batch checks the file once; what another process writes meanwhile is
// seen after it, and what the batch's own thread writes at once.
TEST_F(RegistryTest, AReadBatchAnswersFromOneVersionButSeesItsOwnWrites) {
  HKEY key = Create("Software\\Batch");
  ASSERT_EQ(SetString(key, "v", "one"), ERROR_SUCCESS);
  auto other_process_writes = [](const char* value) {
    lumaro::test::ChildProcess writer(lumaro::test::KernelChild(), {"reg-write", "Software\\Batch", "v", value});
    auto r = writer.Wait(20000);
    return r && r->exited && r->exit_code == 0;
  };
  {
    lumaro::RegistryReadBatch batch;
    EXPECT_EQ(GetString(key, "v"), "one");
    ASSERT_TRUE(other_process_writes("two"));
    EXPECT_EQ(GetString(key, "v"), "one") << "the version the batch began with";
    // The write must start from the latest file; built on the batch's older version, it would undo
    // the other process's "two".
    ASSERT_EQ(SetString(key, "w", "mine"), ERROR_SUCCESS);
    EXPECT_EQ(GetString(key, "w"), "mine");
    EXPECT_EQ(GetString(key, "v"), "two") << "a write works on the latest file, which the batch then reads";
    // Written while the batch is still open, so only the read after the block is expected to see
    // it.
    ASSERT_TRUE(other_process_writes("three"));
  }
  EXPECT_EQ(GetString(key, "v"), "three");
  RegCloseKey(key);
}

TEST_F(RegistryTest, ADamagedFileLosesOnlyItsDamagedLines) {
  std::string path = root_.path() + "/registry";
  std::filesystem::create_directories(path);
  // Four lines cannot be read: one with an open quote, one whose type is not a number, one of no
  // known kind and one cut off by the end of the file. The keys and the good value around them
  // must survive, and the file is accepted without a change count.
  std::ofstream(path + "/HKLM.reg") << "LUMARO REGISTRY 1\nkey \"Software\\\\A\"\nvalue \"ok\" 1 \"yes\\x00\"\n"
                                       "value \"bad\" 1 \"unterminated\nvalue \"x\" q \"1\"\ngarbage\n"
                                       "key \"Software\\\\B\"\nvalue \"cut\" 1 \"tr";
  HKEY a;
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\A", 0, KEY_READ, &a), ERROR_SUCCESS);
  EXPECT_EQ(GetString(a, "ok"), "yes");
  LONG rc;
  GetString(a, "bad", &rc);
  EXPECT_EQ(rc, ERROR_FILE_NOT_FOUND);
  HKEY b;
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\B", 0, KEY_READ, &b), ERROR_SUCCESS);
  GetString(b, "cut", &rc);
  EXPECT_EQ(rc, ERROR_FILE_NOT_FOUND);
  // A write keeps what could be read.
  EXPECT_EQ(SetString(b, "new", "1"), ERROR_SUCCESS);
  // Setting a value in B writes the hive again, so this shows that A's value was carried along.
  EXPECT_EQ(GetString(a, "ok"), "yes");
}

}  // namespace

namespace {

TEST(RegistryFileTest, GoldenText) {
  auto root = lumaro::ParseRegistryFile("");
  bool created;
  lumaro::RegistryKey* maker = root->FindOrAdd("Software", created)->FindOrAdd("Corvatek", created);
  maker->values.push_back({"DefDevID", 1, std::string("1\0", 2)});
  maker->values.push_back({"Odd \"name\"", 3, "\x01\\\xE9"});
  maker->FindOrAdd("b", created);
  maker->FindOrAdd("A", created);
  // Keys come out parent first and sorted by name, so A precedes b though it was added later, and
  // their lines carry the full path. Quotes and backslashes get a backslash, bytes 0 and 1 become
  // hex, and 0xE9 goes out as it is. Without a count there is no change line.
  EXPECT_EQ(lumaro::FormatRegistryFile(*root),
            "LUMARO REGISTRY 1\n"
            "key \"Software\"\n"
            "key \"Software\\\\Corvatek\"\n"
            "value \"DefDevID\" 1 \"1\\x00\"\n"
            "value \"Odd \\\"name\\\"\" 3 \"\\x01\\\\\xE9\"\n"
            "key \"Software\\\\Corvatek\\\\A\"\n"
            "key \"Software\\\\Corvatek\\\\b\"\n");
  EXPECT_EQ(lumaro::FormatRegistryFile(*lumaro::ParseRegistryFile(""), 41), "LUMARO REGISTRY 1\nchange 41\n");
}

// 0 stands for no usable count. A count with no line end is taken as cut, since 41 could be the
// start of 412, and a number too large for 64 bits gives 0 and not a wrapped value.
TEST(RegistryFileTest, TheChangeCountIsReadFromTheFirstLines) {
  struct Case {
    const char* what;
    std::string head;
    std::uint64_t want;
  } cases[] = {
      {"counted", "LUMARO REGISTRY 1\nchange 41\nkey \"A\"\n", 41},
      {"cut inside the count", "LUMARO REGISTRY 1\nchange 41", 0},
      {"no count", "LUMARO REGISTRY 1\nkey \"A\"\n", 0},
      {"not a registry file", "change 41\n", 0},
      {"too many digits", "LUMARO REGISTRY 1\nchange 99999999999999999999999\n", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(lumaro::RegistryFileChange(c.head), c.want) << c.what;
}

// Every value line once searched the values read before it: a key of
// thousands of values took seconds to read.
TEST(RegistryFileTest, AKeyOfManyValuesReadsInOnePassKeepingTheLastOfEqualNames) {
  std::string text = "LUMARO REGISTRY 1\nkey \"Software\\\\Many\"\n";
  for (int i = 0; i < 20000; ++i) text += "value \"V" + std::to_string(i) + "\" 1 \"x\"\n";
  text += "value \"v7\" 1 \"last\"\n";
  auto root = lumaro::ParseRegistryFile(text);
  lumaro::RegistryKey* many = root->Find("Software")->Find("many");
  ASSERT_TRUE(many);
  EXPECT_EQ(many->values.size(), 20000u);
  // v7 equals V7 but for case, so it takes over the data while the first spelling and place stay,
  // and the number of values does not grow.
  EXPECT_EQ(many->FindValue("V7")->data, "last");
  EXPECT_EQ(many->values[7].name, "V7");
}

}  // namespace
