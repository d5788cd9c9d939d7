/*
 * Picks the kind of writer and carries out one save from start to finish. Write runs the backups'
 * first step, the atomic write and then the backups' second step, and returns early with the
 * reason in the completion when either of the first two fails. The default kind is one
 * process-wide atomic that Create() reads when no kind is named.
 */
#include "game/persistence/save_writer.h"

#include <atomic>

#include "engine/core/log.h"
#include "engine/core/storage.h"
#include "engine/core/store_sync.h"
#include "game/persistence/backup_rotation.h"
#include "game/persistence/in_place_save_writer.h"
#include "game/persistence/save_backups.h"
#include "game/persistence/threaded_save_writer.h"

namespace bastivor {
namespace {

std::atomic<SaveWriter::Kind>& ChosenKind() {
  static std::atomic<SaveWriter::Kind> kind{BASTIVOR_SAVE_WRITER_THREADS ? SaveWriter::Kind::Threaded
                                                                         : SaveWriter::Kind::InPlace};
  return kind;
}

}  // namespace

SaveWriter::Kind SaveWriter::DefaultKind() { return ChosenKind().load(); }

void SaveWriter::SetDefaultKind(Kind kind) { ChosenKind().store(kind); }

std::unique_ptr<SaveWriter> SaveWriter::Create(Kind kind) {
#if BASTIVOR_SAVE_WRITER_THREADS
  // ThreadedSaveWriter is declared only in builds with threads, so this branch has to stay behind
  // the same condition.
  if (kind == Kind::Threaded) return std::make_unique<ThreadedSaveWriter>();
#else
  (void)kind;
#endif
  return std::make_unique<InPlaceSaveWriter>();
}

SaveWriter::Completion SaveWriter::Write(const Job& job) {
  Completion done;
  done.id = job.id;
  // The save is written first and the backups after it, so that on a nearly full disk the backups go
  // without and the save does not.
  BackupRotation fallback;
  // A job without backups gets a rotation that lasts for this call; it is a named local so that it
  // outlives the session reference.
  SaveBackups& session = (job.backups ? *job.backups : fallback).For(job.target);
  if (!session.BeforeSave(job.stamp, job.text.size())) {
    done.why = "the file there could not be moved or copied aside";
    return done;
  }
  std::string reason;
  if (!engine::Storage::WriteAllTextAtomic(job.target, job.text, &reason)) {
    engine::Log::Error("Game not saved ({0}): the file could not be written ({1}); the previous save is kept",
                       job.target.string(), reason);
    done.why = reason;
    return done;
  }
  engine::Log::Info("Game Saved ({0})\nData: {1}", job.target.string(), job.text);
  session.AfterSave(job.stamp, job.text.size());
  engine::StoreSync::AfterWrite();
  done.saved = true;
  return done;
}

}  // namespace bastivor
