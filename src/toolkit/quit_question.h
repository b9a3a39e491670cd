#pragma once
// The question the back key asks before the game ends: "Yes" ends the application.

// Opens the native alert with the question; its "Yes" ends the game.
void askToQuitGame();
