// Control ids of the order form's pages, shared by their layouts and the
// page code; each page adds its own here, named after the page. Plain
// #defines: the resource compiler reads this file too.
#pragma once

// 2041, welcome: the greeting and the note under it.
#define IDC_ORDERWELCOME_TEXT 280
#define IDC_ORDERWELCOME_NOTE 202

// 2042, distributor choice.
#define IDC_DISTRIBUTOR_LIST 401

// 2043, distributor details: the name and address, the web order page.
#define IDC_DISTRIBUTOR_ADDRESS 200
#define IDC_DISTRIBUTOR_WEB 101

// 2044, products: row n has its name (280 + n), unit price (290 + n) and
// quantity (200 + n); the price column's heading and the price remark.
#define IDC_PRODUCTS_NAME0 280
#define IDC_PRODUCTS_NAME1 281
#define IDC_PRODUCTS_NAME2 282
#define IDC_PRODUCTS_NAME3 283
#define IDC_PRODUCTS_NAME4 284
#define IDC_PRODUCTS_NAME5 285
#define IDC_PRODUCTS_PRICE0 290
#define IDC_PRODUCTS_PRICE1 291
#define IDC_PRODUCTS_PRICE2 292
#define IDC_PRODUCTS_PRICE3 293
#define IDC_PRODUCTS_PRICE4 294
#define IDC_PRODUCTS_PRICE5 295
#define IDC_PRODUCTS_AMOUNT0 200
#define IDC_PRODUCTS_AMOUNT1 201
#define IDC_PRODUCTS_AMOUNT2 202
#define IDC_PRODUCTS_AMOUNT3 203
#define IDC_PRODUCTS_AMOUNT4 204
#define IDC_PRODUCTS_AMOUNT5 205
#define IDC_PRODUCTS_PRICEHEAD 289
#define IDC_PRODUCTS_REMARK 288

// 2045, amounts and licence reference.
#define IDC_AMOUNTS_SUBTOTAL 280
#define IDC_AMOUNTS_SHIPPING 281
#define IDC_AMOUNTS_TOTAL 282
#define IDC_AMOUNTS_LICENCE 201
#define IDC_AMOUNTS_REMARK 288

// 2046, customer address.
#define IDC_ADDRESS_NAME 201
#define IDC_ADDRESS_LINE1 202
#define IDC_ADDRESS_LINE2 203
#define IDC_ADDRESS_CITY 204
#define IDC_ADDRESS_COUNTRY 205
#define IDC_ADDRESS_PHONE 206
#define IDC_ADDRESS_FAX 207
#define IDC_ADDRESS_EMAIL 208

// 2047, payment: the methods 0 to 5 (220 + method), the card, the bank
// debit's account and bank with their labels, the distributor's account.
#define IDC_PAYMENT_METHOD0 220
#define IDC_PAYMENT_METHOD1 221
#define IDC_PAYMENT_METHOD2 222
#define IDC_PAYMENT_METHOD3 223
#define IDC_PAYMENT_METHOD4 224
#define IDC_PAYMENT_METHOD5 225
#define IDC_PAYMENT_CARD 201
#define IDC_PAYMENT_EXPIRY 202
#define IDC_PAYMENT_ACCOUNT 203
#define IDC_PAYMENT_BANK 204
#define IDC_PAYMENT_DISTRIBUTORBANK 280
#define IDC_PAYMENT_ACCOUNTLABEL 283
#define IDC_PAYMENT_BANKLABEL 284

// 2048, comment.
#define IDC_COMMENT_TEXT 200

// 2049, the order document.
#define IDC_DOCUMENT_TEXT 200

// 2050, output: mail, save, print, the notice of a mail only obscured and
// the expired price list's notice.
#define IDC_OUTPUT_MAIL 106
#define IDC_OUTPUT_SAVE 107
#define IDC_OUTPUT_PRINT 108
#define IDC_OUTPUT_EXPIRED 201
#define IDC_OUTPUT_OBSCURED 202

// 2051, final page: setup.exe's bitmap 2070 and the thanks.
#define IDC_ORDERFINAL_PICTURE 2070
#define IDC_ORDERFINAL_TEXT 202
