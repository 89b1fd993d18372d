select 'it''s; not the end' as a,
"quoted;name" from t;
insert into t values ('two
lines;');
select 1; select 2;
trailing