#pragma once

namespace engine {
class Transform;
}

// The painting scene's snapshots: the capturer ("CropperManager", at the gun, with its capture camera),
// the snapshot button ("SnapshotButton") on the scene's canvas, and the preview overlay
// ("ScreenshotCanvas") with "SnapshotCloseButton", "SnapshotKeepButton", "SnapshotGalleryButton" and
// "SnapshotShareButton".
void AddSnapshots(engine::Transform& canvas);
