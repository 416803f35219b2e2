#pragma once
// The main window's transfer commands around the plain upload and download: the progress
// window, the grids, the messages, and which transfer commands the main window offers.
namespace editor {

class FormMain;

namespace TransferCommands {

// Choosing an axis in the axis list: that axis becomes the one every transfer addresses
// and is uploaded at once.
void SelectAxis(FormMain &main);
// Upload of the chosen axis into the grids; a failure leaves the data set and the grids as
// they were and says so.
void Upload(FormMain &main);
// Download of what the grids show to the chosen axis, with a message at the end. A cell
// that cannot be read stops it before any bus call.
void Download(FormMain &main);

// The Transfer menu and the toolbar's upload and download buttons.
void EnableTransferCommands(FormMain &main, bool enabled);
// The axis list with its label on the toolbar.
void ShowAxisChooser(FormMain &main, bool shown);

}  // namespace TransferCommands
}  // namespace editor
