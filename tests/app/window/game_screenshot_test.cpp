// The game program's --screenshot without any display: the battlefield of the profile's map is drawn
// into a software surface and saved, the same pixels every run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stb_image.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <glm/gtc/quaternion.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/content/content_loader.h"
#include "engine/render/camera.h"
#include "support/temp_folder.h"

extern char** environ;

namespace bastivor::app {
namespace {

namespace fs = std::filesystem;

// Runs the game with no display in its environment; returns the exit code, stdout in `out`.
int RunWithoutDisplay(const std::vector<std::string>& args, const fs::path& folder, std::string& out) {
  std::vector<std::string> full{BASTIVOR_GAME_PATH};
  full.insert(full.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : full) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.starts_with("DISPLAY=") || entry.starts_with("WAYLAND_DISPLAY=") || entry.starts_with("SDL_VIDEODRIVER="))
      continue;
    env.push_back(entry);
  }
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, (folder / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, (folder / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  waitpid(pid, &status, 0);
  std::ifstream in(folder / "stdout.txt");
  std::stringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class GameScreenshotTest : public ::testing::Test {
 protected:
  std::vector<std::string> Args(const fs::path& shot) const {
    return {"--data-dir",   (tmp_.path() / "data").string(),
            "--content",    BASTIVOR_SOURCE_DATA_DIR,
            "--frames",     "2",
            "--fixed-dt",   "0.02",
            "--screenshot", shot.string()};
  }
  testing_support::TempFolder tmp_;
};

// A profile of the first world that has read every hint: a fresh profile's first hint would dim the
// battlefield this test looks at.
void WriteProfilePastTheTutorial(const fs::path& dataFolder) {
  fs::create_directories(dataFolder);
  std::ofstream(dataFolder / "gamesave.json")
      << R"({"DataVersion": 2, "tutorialSteps": ["DragTower", "DefeatMonsters", "UpgradeTowers", "Rating"]})";
}

TEST_F(GameScreenshotTest, DrawsTheMapWithoutADisplayTheSameEveryRun) {
  WriteProfilePastTheTutorial(tmp_.path() / "data");
  std::string out;
  const fs::path first = tmp_.path() / "first.png";
  ASSERT_EQ(RunWithoutDisplay(Args(first), tmp_.path(), out), 0) << ReadBytes(tmp_.path() / "stderr.txt");
  EXPECT_NE(out.find("software surface"), std::string::npos) << out;
  EXPECT_NE(out.find("No window"), std::string::npos) << out;
  const fs::path second = tmp_.path() / "second.png";
  ASSERT_EQ(RunWithoutDisplay(Args(second), tmp_.path(), out), 0);
  const std::string bytes = ReadBytes(first);
  ASSERT_FALSE(bytes.empty());
  EXPECT_TRUE(bytes == ReadBytes(second));

  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  ASSERT_EQ(width, 540);
  ASSERT_EQ(height, 960);
  // The camera as the game framed the map, from its log line.
  const std::string log = ReadBytes(tmp_.path() / "data" / "bastivor.log");
  const std::size_t line = log.rfind("Battlefield framed:");
  ASSERT_NE(line, std::string::npos) << log;
  glm::vec3 eye;
  float down = 0.f, lens = 0.f;
  ASSERT_EQ(
      std::sscanf(log.c_str() + log.find("camera at", line), "camera at (%f, %f, %f), looking down %f degrees, lens %f",
                  &eye.x, &eye.y, &eye.z, &down, &lens),
      5);
  engine::Camera camera;
  camera.SetVerticalFov(lens);
  camera.SetPosition(eye);
  camera.SetRotation(glm::quat(glm::radians(glm::vec3(down, 0.f, 0.f))));
  auto at = [&](glm::vec3 world, int& r, int& g, int& b, int& a) {
    const glm::vec3 s = camera.WorldToScreen(world);
    const stbi_uc* p = pixels + (static_cast<int>(s.y) * width + static_cast<int>(s.x)) * 4;
    r = p[0], g = p[1], b = p[2], a = p[3];
  };
  // The first map of the content is the first world's.
  const ContentResult content = LoadContent(BASTIVOR_SOURCE_DATA_DIR);
  ASSERT_TRUE(content.config);
  const MapTemplate& map = *content.config->mapTemplates.front();
  int r, g, b, a;
  // A node pad is grey-white at its node's screen position.
  at(map.BuildNodesParent.front() + glm::vec3(0.f, 0.16f, 0.f), r, g, b, a);
  EXPECT_GT(r, 150);
  EXPECT_NEAR(r, g, 12);
  EXPECT_NEAR(g, b, 12);
  EXPECT_EQ(a, 255);
  // Between two waypoints lies the path, away from it the ground: different colours.
  const glm::vec3 onPath = (map.Waypoints[1] + map.Waypoints[2]) * 0.5f + glm::vec3(0.f, 0.11f, 0.f);
  int pr, pg, pb;
  at(onPath, pr, pg, pb, a);
  at(onPath + glm::vec3(0.f, 0.f, 1.1f), r, g, b, a);
  EXPECT_GT(std::abs(pr - r) + std::abs(pg - g) + std::abs(pb - b), 60);
  stbi_image_free(pixels);
}

// Without a display, --window still gives the shape: the surface is the screen that window lays out.
TEST_F(GameScreenshotTest, AWindowSizeWithoutADisplayDrawsThatShape) {
  WriteProfilePastTheTutorial(tmp_.path() / "data");
  struct Case {
    const char* window;
    int width, height;
  };
  for (const Case& c : {Case{"1080x2340", 540, 1170}, Case{"768x1024", 720, 960}, Case{"900x700", 1234, 960}}) {
    SCOPED_TRACE(c.window);
    const fs::path shot = tmp_.path() / (std::string(c.window) + ".png");
    std::vector<std::string> args = Args(shot);
    args.insert(args.end(), {"--window", c.window});
    std::string out;
    ASSERT_EQ(RunWithoutDisplay(args, tmp_.path(), out), 0) << ReadBytes(tmp_.path() / "stderr.txt");
    int width = 0, height = 0, channels = 0;
    ASSERT_EQ(stbi_info(shot.c_str(), &width, &height, &channels), 1);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
  }
}

TEST_F(GameScreenshotTest, AnUnwritableScreenshotFailsTheRunButTheGameStillSaves) {
  std::string out;
  const int code = RunWithoutDisplay(Args(tmp_.path() / "missing" / "shot.png"), tmp_.path(), out);
  EXPECT_EQ(code, 1);
  EXPECT_NE(ReadBytes(tmp_.path() / "stderr.txt").find("screenshot not saved"), std::string::npos);
  EXPECT_TRUE(fs::exists(tmp_.path() / "data" / "gamesave.json"));
}

}  // namespace
}  // namespace bastivor::app
