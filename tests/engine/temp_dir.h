#pragma once

// A fresh directory under the system temp folder (test_support::uniqueTempDir), removed when
// the object goes:
//
//   TempDir dir;
//   std::string path = dir.file("store.json");   // dir.str() is the folder, ending in '/'

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

class TempDir {
  public:
    TempDir() : path_(test_support::uniqueTempDir("engine-test")) {}
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string str() const { return path_.string() + "/"; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};
