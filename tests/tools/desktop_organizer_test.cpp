/*
 * Checks the tidying of a desktop folder in three steps: preview plans moves without touching
 * anything, apply carries them out and records them in a log, and undo reads that log to put the
 * files back. The log lies outside the desktop and is the only link between apply and undo, so
 * many tests check when it is written, kept or deleted. Most compare a snapshot of the whole
 * desktop from before and after, which catches a lost file, a changed byte or a folder left
 * behind.
 */
#include "tools/desktop_organizer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <map>

#include "platform/temp_dir.h"
#include "tools/organizer_errors.h"

namespace brisel {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnv;
using testing::TempDir;

std::string read(const fs::path& file) { return testing::read_text(file); }

// Creates the parent folders first, so a test can place a file in a category folder in one call.
void write(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  testing::write_text(file, bytes);
}

// Every file and folder under `dir` with the bytes of each file.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
  // Folders are entered too, as "<dir>", so that an empty category folder left behind by undo
  // makes two snapshots differ.
  std::map<std::string, std::string> all;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    all[fs::relative(e.path(), dir).string()] = e.is_regular_file() ? read(e.path()) : "<dir>";
  return all;
}

class OrganizerTest : public ::testing::Test {
 protected:
  TempDir root;
  fs::path desktop = root.path / "Desktop";
  // Its "data" folder is not created here, so apply has to make it.
  fs::path log = root.path / "data" / "ordenar-escritorio.json";

  OrganizerTest() { fs::create_directories(desktop); }

  // from's file name -> to, relative to the desktop.
  std::map<std::string, std::string> planned() {
    auto plan = organize_preview(desktop);
    EXPECT_TRUE(plan);
    EXPECT_EQ(plan->desktop, desktop.string());
    std::map<std::string, std::string> out;
    for (const Move& m : plan->moves) {
      // The category has to be the name of the target folder; apply works from the same two
      // fields.
      EXPECT_EQ(fs::path(m.to).parent_path().filename(), m.category);
      out[fs::path(m.from).filename().string()] = fs::relative(m.to, desktop).string();
    }
    return out;
  }

  // Builds a move from paths relative to the desktop and takes the category from the target's
  // folder: "Documentos/a.txt" gives "Documentos", while "Documentos/../a2.txt" gives
  // "Documentos/..".
  Move move(const std::string& from, const std::string& to) {
    return Move{(desktop / from).string(), (desktop / to).string(), fs::path(to).parent_path().string()};
  }
};

TEST_F(OrganizerTest, PreviewPlansCategoriesAndFreeNamesWithoutWriting) {
  for (const char* name : {"Foto.JPG", "x.txt", "x (2).txt", "notas", "informe.tar.gz", "tabla.CSV", "app.py",
                           ".oculto", "~borrador.docx", "bajando.crdownload", "sitio.webloc"})
    write(desktop / name, name);
  write(desktop / "Imágenes" / "Foto.JPG", "ya estaba");
  write(desktop / "Documentos" / "x.txt", "ya estaba");
  write(desktop / "Otros" / "notas", "ya estaba");
  // A folder whose name looks like a text file. It must not show up in the plan, and neither must
  // the hidden file, the "~" file, the unfinished download or the .webloc file above.
  fs::create_directories(desktop / "carpeta.txt");
  auto before = snapshot(desktop);

  // A free name is kept as it is, capitals included, as with tabla.CSV. A taken one gets a number
  // before the extension, which is then in lower case: Foto.JPG becomes Foto (2).jpg.
  std::map<std::string, std::string> expected = {
      {"Foto.JPG", "Imágenes/Foto (2).jpg"},
      {"x.txt", "Documentos/x (2).txt"},
      {"x (2).txt", "Documentos/x (2) (2).txt"},
      {"notas", "Otros/notas (2)"},
      {"informe.tar.gz", "Comprimidos/informe.tar.gz"},
      {"tabla.CSV", "Hojas de cálculo/tabla.CSV"},
      {"app.py", "Código/app.py"},
  };
  // The numbered names depend on listing order only for files that compete for one name.
  auto plan = planned();
  // Both files want "x (2).txt", and the one listed first gets it. The other adds its number to
  // that same name and ends as "x (2) (2).txt".
  if (plan["x.txt"] == "Documentos/x (2) (2).txt") std::swap(expected["x.txt"], expected["x (2).txt"]);
  EXPECT_EQ(plan, expected);
  EXPECT_EQ(snapshot(desktop), before);
  EXPECT_FALSE(fs::exists(log));
}

TEST_F(OrganizerTest, ApplyThenUndoRestoresEveryFileByteForByte) {
  // The length is given because the bytes contain a zero, at which a plain literal would be cut.
  write(desktop / "foto.png", std::string("\x89PNG\0\x01", 6));
  write(desktop / "carta.pdf", "carta");
  write(desktop / "carta (2).pdf", "otra carta");
  write(desktop / "Documentos" / "carta.pdf", "del usuario");
  write(desktop / "Música" / "mía.mp3", "del usuario");
  write(desktop / "tema.mp3", "tema");
  auto before = snapshot(desktop);

  auto plan = organize_preview(desktop);
  ASSERT_TRUE(plan);
  auto moved = organize_apply(desktop, plan->moves, log);
  ASSERT_TRUE(moved);
  // The four files lying directly on the desktop; the two already in category folders are not
  // counted or touched.
  EXPECT_EQ(*moved, 4);
  EXPECT_EQ(read(desktop / "Imágenes" / "foto.png"), std::string("\x89PNG\0\x01", 6));
  EXPECT_EQ(read(desktop / "Documentos" / "carta.pdf"), "del usuario");
  EXPECT_FALSE(fs::exists(desktop / "tema.mp3"));

  auto back = organize_undo(desktop, log);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, 4);
  // Folders left empty go; those holding the user's own files stay.
  EXPECT_EQ(snapshot(desktop), before);
  // Undo deletes the log once it has been used up, so a second undo reports that there is nothing
  // left.
  EXPECT_FALSE(fs::exists(log));
  auto again = organize_undo(desktop, log);
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error(), "No hay nada para deshacer");
}

TEST_F(OrganizerTest, ApplyingThePlanTwiceKeepsEveryMoveUndoable) {
  write(desktop / "foto.png", "png");
  write(desktop / "carta.pdf", "carta");
  auto before = snapshot(desktop);
  auto plan = organize_preview(desktop);
  ASSERT_TRUE(plan);
  EXPECT_EQ(organize_apply(desktop, plan->moves, log), 2);
  // The files are already gone from their old places, so nothing moves. Such a run must not
  // replace the log with an empty one, or the two earlier moves could no longer be undone.
  EXPECT_EQ(organize_apply(desktop, plan->moves, log), 0);
  EXPECT_EQ(organize_apply(desktop, {}, log), 0);
  EXPECT_EQ(organize_undo(desktop, log), 2);
  EXPECT_EQ(snapshot(desktop), before);
}

// With no earlier log an empty one is written, and undoing it gives zero. That differs from having
// no log at all, which is an error.
TEST_F(OrganizerTest, EmptyApplyLeavesEmptyLogThatUndoesToZero) {
  auto moved = organize_apply(desktop, {}, log);
  ASSERT_TRUE(moved);
  EXPECT_EQ(*moved, 0);
  EXPECT_EQ(read(log), "[]");
  EXPECT_EQ(organize_undo(desktop, log), 0);
  EXPECT_FALSE(fs::exists(log));
}

TEST_F(OrganizerTest, ApplyNeverMovesOutsideTheRulesNorOverwrites) {
  write(desktop / "a.txt", "a");
  write(desktop / "Documentos" / "a.txt", "ocupado");
  write(desktop / "sub" / "b.txt", "b");
  write(root.path / "afuera.txt", "afuera");
  fs::create_directories(root.path / "otra");
  fs::create_directory_symlink(root.path / "otra", desktop / "Videos");
  auto before = snapshot(desktop);

  // Each move breaks one rule and is applied alone, so a skipped move cannot hide behind another.
  // The result is a count of zero and not an error, since a move that breaks the rules is just
  // passed over.
  const std::vector<Move> refused = {
      move("a.txt", "Documentos/a.txt"),                                            // target taken
      move("sub/b.txt", "Documentos/b.txt"),                                        // not directly on the desktop
      Move{(root.path / "afuera.txt").string(), (desktop / "Otros/afuera.txt").string(), "Otros"},
      move("a.txt", "Carpeta/a.txt"),                                               // not a category
      move("a.txt", "Documentos/../a2.txt"),                                        // dot-dot
      move("a.txt", "Videos/a.txt"),                                                // category folder is a link
      move("nada.txt", "Documentos/nada.txt"),                                      // no such file
  };
  for (const Move& m : refused) {
    SCOPED_TRACE(m.from + " -> " + m.to);
    EXPECT_EQ(organize_apply(desktop, {m}, log), 0);
  }
  EXPECT_EQ(snapshot(desktop), before);
  EXPECT_EQ(read(root.path / "afuera.txt"), "afuera");
  EXPECT_TRUE(fs::is_empty(root.path / "otra"));
}

TEST_F(OrganizerTest, FailureInTheMiddleStillLeavesWorkingUndo) {
  write(desktop / "a.txt", "a");
  write(desktop / "b.png", "b");
  write(desktop / "c.mp3", "c");
  // A file holds the name the category folder needs. Unlike a single bad move, this ends the run
  // with an error: a.txt has already moved and is in the log, and c.mp3 is not reached. Undo
  // therefore returns 1.
  write(desktop / "Imágenes", "un archivo con nombre de carpeta");
  auto before = snapshot(desktop);

  auto moved = organize_apply(
      desktop, {move("a.txt", "Documentos/a.txt"), move("b.png", "Imágenes/b.png"), move("c.mp3", "Música/c.mp3")},
      log);
  ASSERT_FALSE(moved);
  EXPECT_EQ(moved.error(),
            "En el escritorio ya hay un archivo llamado «Imágenes»: cambiale el nombre y pedime de nuevo que ordene.");
  EXPECT_EQ(read(desktop / "Documentos" / "a.txt"), "a");
  EXPECT_TRUE(fs::exists(desktop / "c.mp3"));

  EXPECT_EQ(organize_undo(desktop, log), 1);
  EXPECT_EQ(snapshot(desktop), before);
}

TEST_F(OrganizerTest, MoveThatFailsInTheMiddleIsSkippedAndTheRestUndo) {
  if (::geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind root";
  write(desktop / "a.txt", "a");
  write(desktop / "b.png", "b");
  write(desktop / "c.mp3", "c");
  fs::create_directories(desktop / "Imágenes");
  // The folder exists and can be listed but not written to, so only the move into it fails. It is
  // skipped, the other two go ahead, and undo counts the same two.
  fs::permissions(desktop / "Imágenes", fs::perms::owner_read | fs::perms::owner_exec);
  auto before = snapshot(desktop);

  EXPECT_EQ(organize_apply(desktop,
                           {move("a.txt", "Documentos/a.txt"), move("b.png", "Imágenes/b.png"),
                            move("c.mp3", "Música/c.mp3")},
                           log),
            2);
  EXPECT_EQ(read(desktop / "b.png"), "b");
  EXPECT_EQ(organize_undo(desktop, log), 2);
  EXPECT_EQ(snapshot(desktop), before);
  // Gives the permissions back so that the temporary folder can be cleaned up.
  fs::permissions(desktop / "Imágenes", fs::perms::owner_all);
}

TEST_F(OrganizerTest, UndoNeverOverwritesAndRefusesLogsNamingOtherPlaces) {
  write(desktop / "a.txt", "a");
  ASSERT_EQ(organize_apply(desktop, {move("a.txt", "Documentos/a.txt")}, log), 1);
  // A new file now takes the old name. Undo has to leave both where they are and count zero, not
  // overwrite the newer one.
  write(desktop / "a.txt", "nuevo");
  EXPECT_EQ(organize_undo(desktop, log), 0);
  EXPECT_EQ(read(desktop / "a.txt"), "nuevo");
  EXPECT_EQ(read(desktop / "Documentos" / "a.txt"), "a");

  // A log whose "from" lies outside the desktop. Undo must refuse it as a whole and keep it, since
  // following it would move a desktop file to that place.
  write(root.path / "data" / "ordenar-escritorio.json",
        R"([{"from":")" + (root.path / "robado.txt").string() + R"(","to":")" +
            (desktop / "Documentos" / "a.txt").string() + R"(","category":"Documentos"}])");
  auto refused = organize_undo(desktop, log);
  EXPECT_FALSE(refused);
  EXPECT_FALSE(fs::exists(root.path / "robado.txt"));
  EXPECT_TRUE(fs::exists(log));

  // A damaged log is told in the user's words and stays for a later look.
  for (const std::string damaged : {"{no es json", R"([{"from":"a"}])"}) {
    write(log, damaged);
    auto broken = organize_undo(desktop, log);
    ASSERT_FALSE(broken);
    EXPECT_EQ(broken.error(), kBrokenLogText);
    EXPECT_TRUE(fs::exists(log));
  }
}

// What the user reads when there is nothing to tidy or the desktop cannot be read.
TEST_F(OrganizerTest, DesktopThatCannotBeListedIsToldInSpanish) {
  fs::path missing = root.path / "Escritorio";
  auto none = organize_preview(missing);
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error(), "No hay una carpeta de escritorio para ordenar: " + missing.string() + " no existe.");

  // An existing path that is not a folder gets the same opening words as one that does not exist.
  write(root.path / "archivo", "no es una carpeta");
  auto file = organize_preview(root.path / "archivo");
  ASSERT_FALSE(file);
  EXPECT_TRUE(file.error().starts_with("No hay una carpeta de escritorio para ordenar: ")) << file.error();

  // The texts are built straight from error codes, so a full disk or a locked desktop need not be
  // produced here.
  EXPECT_EQ(desktop_unreadable_text(std::make_error_code(std::errc::permission_denied), desktop),
            "No tengo permiso para ver tu escritorio (" + desktop.string() +
                "). Revisá los permisos de esa carpeta y probá de nuevo.");
  EXPECT_EQ(folder_failed_text(std::make_error_code(std::errc::no_space_on_device), desktop / "Videos"),
            "No queda lugar en el disco para crear la carpeta «Videos». Liberá espacio y probá de nuevo.");
}

TEST(DesktopDirTest, FollowsUserDirsElseHomeDesktop) {
  TempDir root;
  ScopedEnv home("HOME", root.path.string());
  ScopedEnv config("XDG_CONFIG_HOME", (root.path / "config").string());
  EXPECT_EQ(desktop_dir(), root.path / "Desktop");
  // $HOME in the value is replaced by the home folder, and the comment line is skipped.
  write(root.path / "config" / "user-dirs.dirs", "# comentario\nXDG_DESKTOP_DIR=\"$HOME/Escritorio\"\n");
  EXPECT_EQ(desktop_dir(), root.path / "Escritorio");
  // "$HOME/" means no desktop folder; the home folder itself is never tidied.
  write(root.path / "config" / "user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/\"\n");
  EXPECT_EQ(desktop_dir(), root.path / "Desktop");
  // The configuration file can still be found, but without a home folder the result is an error
  // and not a guessed path.
  ScopedEnv no_home("HOME", std::nullopt);
  EXPECT_EQ(desktop_dir().error(), kNoHomeText);
}

}  // namespace
}  // namespace brisel
