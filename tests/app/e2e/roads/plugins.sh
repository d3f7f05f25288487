# shellcheck shell=bash
# Zeph edition: the hall's top and bottom bars show their plug-in buttons;
# an account with a bound mobile number finds the 28-day sign-in open by
# itself and signs day 1; the bank button opens the bank login; the next
# login (signed today) opens no sign-in and the month-card button shows the
# cards for sale.
settings zeph "$(one_account Signer signer-pass)" 'lp["accounts"][0]["phone"] = "13800138000"' >zeph.json
play 1 12 zeph.json account <<JSON
{"steps": [{"wait": 0.5}, $(login_steps Signer signer-pass),
  {"tap": "btnClickToSignIn"}, {"wait": 5},
  {"tap": "BankBtnLayer"}, {"wait": 1}]}
JSON
for button in NeritSignInBtnLayer LotteryBtnLayer MonthCardBtnLayer BankBtnLayer PackageBtnLayer ReliefBtnLayer \
              RedPacketBtnLayer ActivityBtnLayer MessageBtnLayer TaskBtnLayer; do
  grep -q "\"$button\"" out-1.txt || fail "the bars show no $button"
done
grep -q "local plaza: user $user signed the 28-day sign-in 20180720, day 1" err-1.txt || fail "the 28-day sign-in was not signed"
grep -q '"bank_pwd_textfield"' out-1.txt || fail "the bank button did not open the bank login"
grep -q '"nodeSignInDay1"' out-1.txt && fail "the signed sign-in dialog is still in the scene"
cat >card.json <<JSON
{"steps": [{"wait": 0.5}, $(password_login signer-pass),
  {"tap": "MonthCardBtnLayer"}, {"wait": 2}]}
JSON
restart 2 7 zeph.json "the account" --input card.json --dump-scene
cp out-2.txt list-2.txt
grep -q '"nodeSignInDay1"' out-2.txt && fail "the sign-in opened by itself on a signed day"
grep -q 'Text "amount" visible text="98"' out-2.txt || fail "the month-card dialog does not list the cards for sale"
grep -q 'Text "dailyWealth" visible text="每日可领3000金蛋"' out-2.txt || fail "the month-card dialog shows no daily amount"
# A third run buys a card through the local payment; reopened, the dialog shows the card held.
cat >buy.json <<JSON
{"steps": [{"wait": 0.5}, $(password_login signer-pass),
  {"tap": "MonthCardBtnLayer"}, {"wait": 2}, {"tap": "buy_btn"}, {"wait": 3}, {"back": true}, {"wait": 1},
  {"tap": "MonthCardBtnLayer"}, {"wait": 2}]}
JSON
run_fast 3 14 zeph.json --input buy.json --dump-scene || fail "third run exit code $?"
grep -q "local plaza: user $user paid recharge 30[123]" err-3.txt || fail "the month card was not paid"
grep -q 'Text "receive_days" visible text="剩余30天"' out-3.txt || fail "the reopened dialog does not show the card held"
