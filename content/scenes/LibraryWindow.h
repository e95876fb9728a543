#pragma once

class LibraryUIHandler;

// The home scene's picture library: a window ("LibraryWindow", closed) over the scene with a page list
// ("LibraryList", one page "PictureCell_N" per picture with "PictureSaveButton", "PictureShareButton"
// and "PictureRemoveButton"), "NextPictureButton" and "PrevPictureButton", the empty message
// ("LibraryEmpty") and "LibraryCloseButton".
LibraryUIHandler& AddLibraryWindow();
