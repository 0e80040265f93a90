<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
    <context>
        <name>StatusLine</name>
        <message>
            <source>two</source>
            <translation>2つ</translation>
        </message>
        <message>
            <source>three</source>
            <translation>3つ</translation>
        </message>
        <message>
            <source>four</source>
            <translation>4つ</translation>
        </message>
        <message>
            <source>five</source>
            <translation>5つ</translation>
        </message>
        <message>
            <source>six</source>
            <translation>6つ</translation>
        </message>
        <message>
            <source>seven</source>
            <translation>7つ</translation>
        </message>
        <message>
            <source>eight</source>
            <translation>8つ</translation>
        </message>
        <message>
            <source>nine</source>
            <translation>9つ</translation>
        </message>
        <message>
            <source>The top-left box</source>
            <translation>左上のブロック</translation>
        </message>
        <message>
            <source>The top box</source>
            <translation>上のブロック</translation>
        </message>
        <message>
            <source>The top-right box</source>
            <translation>右上のブロック</translation>
        </message>
        <message>
            <source>The left box</source>
            <translation>左のブロック</translation>
        </message>
        <message>
            <source>The centre box</source>
            <translation>中央のブロック</translation>
        </message>
        <message>
            <source>The right box</source>
            <translation>右のブロック</translation>
        </message>
        <message>
            <source>The bottom-left box</source>
            <translation>左下のブロック</translation>
        </message>
        <message>
            <source>The bottom box</source>
            <translation>下のブロック</translation>
        </message>
        <message>
            <source>The bottom-right box</source>
            <translation>右下のブロック</translation>
        </message>
        <message>
            <source>Row %1</source>
            <translation>%1行目</translation>
        </message>
        <message>
            <source>Column %1</source>
            <translation>%1列目</translation>
        </message>
        <message>
            <source>%1 has %2 %3s</source>
            <extracomment>%1 is "Row 4", "Column 2" or "The top-left box"; %2 a number word; %3 the digit.</extracomment>
            <translation>%1に%3が%2あります</translation>
        </message>
        <message>
            <source>Row %1, column %2 has no candidate left</source>
            <translation>%1行目%2列目に入る数字が残っていません</translation>
        </message>
        <message>
            <source>typing %1</source>
            <extracomment>Undid typing 5</extracomment>
            <translation>%1の入力</translation>
        </message>
        <message>
            <source>deleting a digit</source>
            <translation>数字の削除</translation>
        </message>
        <message>
            <source>GET</source>
            <translation>GET</translation>
        </message>
        <message>
            <source>GET: one digit placed</source>
            <translation>GET（数字1個を配置）</translation>
        </message>
        <message numerus="yes">
            <source>GET: %n digits placed</source>
            <translation>
                <numerusform>GET（数字%n個を配置）</numerusform>
            </translation>
        </message>
        <message>
            <source>CLR</source>
            <translation>CLR</translation>
        </message>
        <message>
            <source>the paste of one digit</source>
            <translation>数字1個の貼り付け</translation>
        </message>
        <message numerus="yes">
            <source>the paste of %n digits</source>
            <translation>
                <numerusform>数字%n個の貼り付け</numerusform>
            </translation>
        </message>
        <message>
            <source>Nothing to paste: no text is selected</source>
            <translation>貼り付けられません：テキストが選択されていません</translation>
        </message>
        <message>
            <source>Nothing to paste: the clipboard holds no text</source>
            <translation>貼り付けられません：クリップボードにテキストがありません</translation>
        </message>
        <message>
            <source>Not a puzzle: found %1 cells, a puzzle has 81</source>
            <translation>問題ではありません：マスが%1個見つかりました（問題は81マスです）</translation>
        </message>
        <message>
            <source>Too long for one puzzle: found %1 cells, a puzzle has 81</source>
            <translation>1問には長すぎます：マスが%1個見つかりました（問題は81マスです）</translation>
        </message>
        <message>
            <source>Not a puzzle: 81 cells, but neither one line nor 9 rows of 9</source>
            <translation>問題ではありません：81マスありますが、1行でも9行×9マスでもありません</translation>
        </message>
        <message>
            <source>No puzzle in the first 2 MB of the pasted text</source>
            <translation>貼り付けたテキストの最初の2 MBに問題がありません</translation>
        </message>
        <message>
            <source>No puzzle in the pasted text: nothing reads as 81 cells</source>
            <translation>貼り付けたテキストに問題がありません：81マスとして読める部分がありません</translation>
        </message>
        <message>
            <source>%1 · %2</source>
            <extracomment>%1 says what was done ("Pasted a puzzle: 30 digits"), %2 what is wrong now.</extracomment>
            <translation>%1 · %2</translation>
        </message>
        <message>
            <source>Pasted the first of several puzzles: one digit</source>
            <translation>複数の問題のうち最初の問題を貼り付けました：数字1個</translation>
        </message>
        <message numerus="yes">
            <source>Pasted the first of several puzzles: %n digits</source>
            <translation>
                <numerusform>複数の問題のうち最初の問題を貼り付けました：数字%n個</numerusform>
            </translation>
        </message>
        <message>
            <source>Pasted a puzzle: one digit</source>
            <translation>問題を貼り付けました：数字1個</translation>
        </message>
        <message numerus="yes">
            <source>Pasted a puzzle: %n digits</source>
            <translation>
                <numerusform>問題を貼り付けました：数字%n個</numerusform>
            </translation>
        </message>
        <message>
            <source>Nothing pasted: the program holding the selection did not answer</source>
            <translation>貼り付けられません：選択範囲を持つプログラムが応答しませんでした</translation>
        </message>
        <message>
            <source>Nothing pasted: the program holding the clipboard did not answer</source>
            <translation>貼り付けられません：クリップボードを持つプログラムが応答しませんでした</translation>
        </message>
        <message>
            <source>Copied the puzzle as one line of 81 cells</source>
            <translation>問題を81マス1行でコピーしました</translation>
        </message>
        <message>
            <source>Copied the board with its candidates</source>
            <translation>盤面を候補ごとコピーしました</translation>
        </message>
        <message>
            <source>Undid %1</source>
            <extracomment>Undid CLR, Undid GET: 5 digits placed</extracomment>
            <translation>%1を元に戻しました</translation>
        </message>
        <message>
            <source>Redid %1</source>
            <translation>%1をやり直しました</translation>
        </message>
        <message>
            <source>Nothing to undo</source>
            <translation>元に戻す操作はありません</translation>
        </message>
        <message>
            <source>Nothing to redo</source>
            <translation>やり直す操作はありません</translation>
        </message>
        <message>
            <source>Read the puzzle beside Corvane from the screen: one digit</source>
            <translation>画面上の問題を読み取りました：数字1個</translation>
        </message>
        <message numerus="yes">
            <source>Read the puzzle beside Corvane from the screen: %n digits</source>
            <translation>
                <numerusform>画面上の問題を読み取りました：数字%n個</numerusform>
            </translation>
        </message>
        <message>
            <source>Read a puzzle from the picture: one digit</source>
            <translation>画像から問題を読み取りました：数字1個</translation>
        </message>
        <message numerus="yes">
            <source>Read a puzzle from the picture: %n digits</source>
            <translation>
                <numerusform>画像から問題を読み取りました：数字%n個</numerusform>
            </translation>
        </message>
        <message>
            <source>Nothing read: the picture is damaged or in a format Corvane cannot read</source>
            <translation>読み取れません：画像が壊れているか、Corvaneが読めない形式です</translation>
        </message>
        <message>
            <source>Nothing read: the picture is larger than 16384 pixels a side or 64 megapixels</source>
            <translation>読み取れません：画像が一辺16384ピクセルまたは6400万画素を超えています</translation>
        </message>
        <message>
            <source>Nothing read: the picture is larger than 64 MB</source>
            <translation>読み取れません：画像のデータが64 MBを超えています</translation>
        </message>
        <message>
            <source>Nothing read: Corvane&apos;s picture reader is not installed (corvane-picture-reader.so)</source>
            <translation>読み取れません：Corvaneの画像読み取りモジュール（corvane-picture-reader.so）がインストールされていません</translation>
        </message>
        <message>
            <source>Nothing read: a grid, but one of its cells holds no digit Corvane can read</source>
            <translation>読み取れません：盤面はありますが、1マスの数字が読めません</translation>
        </message>
        <message numerus="yes">
            <source>Nothing read: a grid, but %n of its cells hold no digit Corvane can read</source>
            <translation>
                <numerusform>読み取れません：盤面はありますが、%nマスの数字が読めません</numerusform>
            </translation>
        </message>
        <message>
            <source>No Sudoku grid on the screen outside Corvane&apos;s window</source>
            <translation>Corvaneのウィンドウの外の画面に数独の盤面がありません</translation>
        </message>
        <message>
            <source>No Sudoku grid in the picture: no 9 × 9 cells found</source>
            <translation>画像に数独の盤面がありません：9×9のマスが見つかりません</translation>
        </message>
        <message>
            <source>This desktop lets no program read the screen: take a screenshot with the desktop&apos;s tool, then press Ctrl+V</source>
            <translation>このデスクトップでは画面を読み取れません：デスクトップのスクリーンショット機能で撮ってからCtrl+Vを押してください</translation>
        </message>
        <message>
            <source>Nothing read: the screenshot was cancelled</source>
            <translation>読み取れません：スクリーンショットが取り消されました</translation>
        </message>
        <message>
            <source>Type 1-9 · Delete clears · Enter moves down · Tab leaves · GET finds candidates · Ctrl+V pastes · Ctrl+R reads the screen</source>
            <translation>1〜9で入力 · Deleteで消去 · Enterで下へ · Tabで盤面の外へ · GETで候補 · Ctrl+Vで貼り付け · Ctrl+Rで画面から読み取り</translation>
        </message>
        <message>
            <source>Solved: all 81 cells hold digits and none repeats</source>
            <translation>完成：81マスすべてに数字が入り、重複はありません</translation>
        </message>
        <message>
            <source>GET placed nothing: no empty cell has a single candidate left (%1 of 81 filled)</source>
            <translation>GETで配置できる数字はありません：候補が1つだけの空きマスはありません（81マス中%1マス記入済み）</translation>
        </message>
        <message>
            <source>GET placed one digit: %1 of 81 filled</source>
            <translation>GETで数字を1個配置しました：81マス中%1マス記入済み</translation>
        </message>
        <message numerus="yes">
            <source>GET placed %n digits: %1 of 81 filled</source>
            <translation>
                <numerusform>GETで数字を%n個配置しました：81マス中%1マス記入済み</numerusform>
            </translation>
        </message>
        <message>
            <source>On this desktop Corvane cannot stay on top, open at the top-left corner or move itself with ↑</source>
            <translation>このデスクトップでは、Corvaneは最前面に留まることも、左上隅に開くことも、↑で移動することもできません</translation>
        </message>
        <message>
            <source>On this desktop Corvane cannot stay on top of other windows</source>
            <translation>このデスクトップでは、Corvaneは他のウィンドウの前面に留まれません</translation>
        </message>
        <message>
            <source>On this desktop Corvane cannot open at the top-left corner or move itself with ↑</source>
            <translation>このデスクトップでは、Corvaneは左上隅に開くことも、↑で移動することもできません</translation>
        </message>
    </context>
    <context>
        <name>TForm1</name>
        <message>
            <source>GET: find candidates</source>
            <translation>GET：候補を求める</translation>
        </message>
        <message>
            <source>CLR: clear the board</source>
            <translation>CLR：盤面を消去</translation>
        </message>
        <message>
            <source>Move the window up by 200 pixels</source>
            <translation>ウィンドウを200ピクセル上へ移動</translation>
        </message>
        <message>
            <source>Move the window up by 100 pixels</source>
            <translation>ウィンドウを100ピクセル上へ移動</translation>
        </message>
        <message>
            <source>END: quit Corvane</source>
            <translation>END：Corvaneを終了</translation>
        </message>
        <message>
            <source>Commands</source>
            <translation>コマンド</translation>
        </message>
    </context>
    <context>
        <name>corvane::BoardGrid</name>
        <message>
            <source>Sudoku board</source>
            <translation>数独の盤面</translation>
        </message>
        <message>
            <source>column %1</source>
            <translation>%1列</translation>
        </message>
        <message>
            <source>row %1</source>
            <translation>%1行</translation>
        </message>
        <message>
            <source>row %1, column %2</source>
            <translation>%1行%2列</translation>
        </message>
        <message>
            <source>candidates %1</source>
            <translation>候補 %1</translation>
        </message>
        <message>
            <source>empty</source>
            <translation>空</translation>
        </message>
    </context>
    <context>
        <name>corvane::GuardedApplication</name>
        <message>
            <source>An unknown error occurred.</source>
            <translation>不明なエラーが発生しました。</translation>
        </message>
    </context>
</TS>
