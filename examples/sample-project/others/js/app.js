// 雨やどり 共通スクリプト
window.amayadori = { version: 1 };
